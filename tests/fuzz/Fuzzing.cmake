# ZUNK_FUZZ: the flags of the libFuzzer targets of tests/fuzz. Included before any target is made,
# so that every library the fuzzers link gets the coverage and sanitizer flags too; the top level
# adds the fuzzers once the libraries they link exist.
if(NOT ZUNK_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "ZUNK_FUZZ needs a native clang++ build: CXX=clang++ cmake ...")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
