# zunk_embed_files(<target> HEADER <include path> NAMESPACE <ns> FILES <file>...)
#
# Compiles the files' bytes into <target> as constexpr arrays, so that the program needs no file
# at run time. The source is made at build time, again whenever a file changes, by CMake itself:
# a cross build runs no tool it has built. The generated header, included as <include path>,
# declares
#   std::span<const std::uint8_t> <ns>::Find(std::string_view name) noexcept;
# which gives the bytes of the file of that name (without its folder), empty for another name.
#
# Run with -P, this file is the generator: -DLIST=<inputs file> -DOUTPUT=<source>.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  include(${LIST})  # EMBED_HEADER, EMBED_NAMESPACE, EMBED_FILES
  set(arrays "")
  set(entries "")
  set(k 0)
  foreach(file IN LISTS EMBED_FILES)
    get_filename_component(name ${file} NAME)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    if(size EQUAL 0)
      set(hex "00")  # an array cannot be empty; the span's size stays 0
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x..," 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "// ${name}\nconstexpr std::uint8_t kFile${k}[] = {\n    ${bytes}};\n\n")
    string(APPEND entries "    {\"${name}\", std::span<const std::uint8_t>(kFile${k}, ${size})},\n")
    math(EXPR k "${k} + 1")
  endforeach()
  file(WRITE ${OUTPUT}
"// Made by cmake/EmbedFiles.cmake at build time; edit the embedded files, not this.
#include \"${EMBED_HEADER}\"

namespace ${EMBED_NAMESPACE} {
namespace {

${arrays}struct Entry {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

constexpr Entry kEntries[] = {
${entries}};

}  // namespace

std::span<const std::uint8_t> Find(std::string_view name) noexcept {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return entry.bytes;
  }
  return {};
}

}  // namespace ${EMBED_NAMESPACE}
")
  return()
endif()

set(ZUNK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(zunk_embed_files target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "HEADER;NAMESPACE" "FILES")
  if(NOT EMBED_HEADER OR NOT EMBED_NAMESPACE OR NOT EMBED_FILES)
    message(FATAL_ERROR "zunk_embed_files(${target}) needs HEADER, NAMESPACE and FILES")
  endif()
  string(REGEX REPLACE "\\.[^./]*$" "" stem ${EMBED_HEADER})
  string(MAKE_C_IDENTIFIER ${stem} stem)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${stem})
  set(source ${dir}/${stem}.cpp)
  set(list ${dir}/inputs.cmake)

  file(CONFIGURE OUTPUT ${dir}/include/${EMBED_HEADER} CONTENT
"// Made by cmake/EmbedFiles.cmake; see there.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ${EMBED_NAMESPACE} {

// The bytes of the embedded file of that name (without its folder); empty for another name.
std::span<const std::uint8_t> Find(std::string_view name) noexcept;

}  // namespace ${EMBED_NAMESPACE}
")
  file(CONFIGURE OUTPUT ${list} CONTENT
"set(EMBED_HEADER \"${EMBED_HEADER}\")
set(EMBED_NAMESPACE \"${EMBED_NAMESPACE}\")
set(EMBED_FILES \"${EMBED_FILES}\")
")

  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DOUTPUT=${source} -P ${ZUNK_EMBED_SCRIPT}
    DEPENDS ${EMBED_FILES} ${list} ${ZUNK_EMBED_SCRIPT}
    COMMENT "Embedding ${EMBED_HEADER}"
    VERBATIM)
  # The target may belong to another directory, which does not see this directory's rule.
  add_custom_target(${target}_${stem} DEPENDS ${source})
  add_dependencies(${target} ${target}_${stem})
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PUBLIC ${dir}/include)
endfunction()
