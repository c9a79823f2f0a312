# The native zunk as a Linux desktop installs it: the program, the sounds in the package's data
# folder (where the program looks for them when it runs from /usr/bin), the application icon in
# the hicolor theme and the two desktop entries.
set(ZUNK_ICON_PNG ${PROJECT_BINARY_DIR}/zunk.png)
add_custom_command(
  OUTPUT ${ZUNK_ICON_PNG}
  COMMAND icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico ${ZUNK_ICON_PNG}
  DEPENDS icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico
  COMMENT "Application icon as a PNG")
add_custom_target(zunk_icon_png ALL DEPENDS ${ZUNK_ICON_PNG})

install(TARGETS zunk RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav
        DESTINATION share/zunk)
install(FILES ${ZUNK_ICON_PNG} DESTINATION share/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/zunk.desktop
              ${PROJECT_SOURCE_DIR}/assets/linux/zunk-settings.desktop
        DESTINATION share/applications)
