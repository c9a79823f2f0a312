# High warnings on every target of ours; with ZUNK_WERROR they fail the build.
function(zunk_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wdouble-promotion -Wimplicit-fallthrough
    # Designated initializers leave the other members at their defaults on purpose.
    -Wno-missing-field-initializers)
  if(ZUNK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
