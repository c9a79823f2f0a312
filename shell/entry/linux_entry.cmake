# zunk on Linux: the program on the Qt port, with the sounds beside it as in the distributable
# folder, so that a run from the build tree plays them. Installed, it finds them in the data
# folder as seen from its own, so that a tree installed to any prefix plays them too.
add_executable(zunk linux_main.cpp)
target_link_libraries(zunk PRIVATE zunk_source_tree zunk_program zunk_port_qt)
cmake_path(ABSOLUTE_PATH ZUNK_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE ZUNK_FULL_DATADIR)
file(RELATIVE_PATH ZUNK_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${ZUNK_FULL_DATADIR})
target_compile_definitions(zunk PRIVATE ZUNK_DATA_FROM_BIN="${ZUNK_DATA_FROM_BIN}")
set_target_properties(zunk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# As Debian hardens its programs: every symbol bound at the start, then the relocations made
# read-only (full RELRO).
target_link_options(zunk PRIVATE LINKER:-z,relro LINKER:-z,now)
zunk_warnings(zunk)
# The compilers' names and versions (.comment) are of no use to the program.
add_custom_command(TARGET zunk POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:zunk>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav
          ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav ${PROJECT_BINARY_DIR}
  COMMENT "zunk without .comment, and the sounds beside it")
