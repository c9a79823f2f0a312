# zunk on Linux: the program on the Qt port, with the sounds beside it as in the distributable
# folder, so that a run from the build tree plays them.
add_executable(zunk linux_main.cpp)
target_link_libraries(zunk PRIVATE zunk_source_tree zunk_program zunk_port_qt)
set_target_properties(zunk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
zunk_warnings(zunk)
add_custom_command(TARGET zunk POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav
          ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav ${PROJECT_BINARY_DIR}
  COMMENT "The sounds beside zunk")
