# The native zunk as a Linux desktop installs it: the program, the sounds in its data folder
# (where the program looks for them, from its own folder), the application icon in the hicolor
# theme and the two desktop entries.
set(ZUNK_ICON_PNG ${PROJECT_BINARY_DIR}/zunk.png)
add_custom_command(
  OUTPUT ${ZUNK_ICON_PNG}
  COMMAND icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico ${ZUNK_ICON_PNG}
  DEPENDS icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico
  COMMENT "Application icon as a PNG")
add_custom_target(zunk_icon_png ALL DEPENDS ${ZUNK_ICON_PNG})

install(TARGETS zunk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav
        DESTINATION ${ZUNK_INSTALL_DATADIR})
install(FILES ${ZUNK_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/zunk.desktop
              ${PROJECT_SOURCE_DIR}/assets/linux/zunk-settings.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
