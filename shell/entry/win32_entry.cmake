# zunk.scr: the program on the Win32 port, with its icon, version record and manifest.
enable_language(RC)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/zunk_icon.rc
  COMMAND ${CMAKE_COMMAND} -DICON=${ZUNK_APPLICATION_ICON} -DID=30001
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/zunk_icon.rc
          -P ${PROJECT_SOURCE_DIR}/cmake/IconResource.cmake
  DEPENDS ${ZUNK_APPLICATION_ICON} ${PROJECT_SOURCE_DIR}/cmake/IconResource.cmake
  COMMENT "Application icon resource")

add_executable(zunk WIN32 win32_main.cpp zunk.rc ${CMAKE_CURRENT_BINARY_DIR}/zunk_icon.rc)
set_source_files_properties(zunk.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/zunk_icon.rc;${CMAKE_CURRENT_SOURCE_DIR}/zunk.manifest")
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zunk_icon.rc PROPERTIES HEADER_FILE_ONLY ON)
target_include_directories(zunk PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zunk PRIVATE zunk_source_tree zunk_program zunk_port_win32)
# Every library but the system's own is linked in, so zunk.scr runs from any folder.
target_link_options(zunk PRIVATE -static $<$<CONFIG:Release>:-s>)
set_target_properties(zunk PROPERTIES SUFFIX .scr RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
zunk_warnings(zunk)

# The distributable folder: the program and the two sounds it plays from its own folder.
set(ZUNK_SOUNDS ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav
                ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav)
set(ZUNK_DIST ${PROJECT_BINARY_DIR}/dist)
add_custom_command(TARGET zunk POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZUNK_DIST}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zunk> ${ZUNK_SOUNDS} ${ZUNK_DIST}
  COMMENT "Distributable folder ${ZUNK_DIST}")

# The same folder installed, for cpack's zip (cmake/Packaging.cmake), with a note on installing
# it and the licence, in the line ends Windows expects.
configure_file(INSTALL.txt INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS zunk RUNTIME DESTINATION .)
install(FILES ${ZUNK_SOUNDS} ${CMAKE_CURRENT_BINARY_DIR}/INSTALL.txt
              ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
