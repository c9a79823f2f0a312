# The native zunk as a Linux desktop installs it: the program, the sounds in its data folder
# (where the program looks for them, from its own folder), the application icon in the hicolor
# theme, the two desktop entries, the AppStream metadata software centres show, the manual page,
# and the licence and changelog in the documentation folder as a Debian package keeps them.
set(ZUNK_MAINTAINER "The Zunk developers <zunk@example.org>")
find_program(ZUNK_GZIP gzip REQUIRED)

# The application icon at each size of the hicolor theme, all from its one 32x32 image.
set(ZUNK_ICON_THEME ${PROJECT_BINARY_DIR}/hicolor)
set(ZUNK_ICON_PNGS)
foreach(size 16 32 48 64 128 256)
  list(APPEND ZUNK_ICON_PNGS ${ZUNK_ICON_THEME}/${size}x${size}/apps/zunk.png)
endforeach()
add_custom_command(
  OUTPUT ${ZUNK_ICON_PNGS}
  COMMAND icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico ${ZUNK_ICON_THEME} zunk
  DEPENDS icon-png ${PROJECT_SOURCE_DIR}/assets/icons/critter_h0_f0.ico
  COMMENT "Application icon as the PNGs of the hicolor theme")
add_custom_target(zunk_icon_png ALL DEPENDS ${ZUNK_ICON_PNGS})

# The copyright file in the machine-readable form, with the licence's text as a paragraph of it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZUNK_LICENSE_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(STRIP "${ZUNK_LICENSE_TEXT}" ZUNK_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" ZUNK_LICENSE_TEXT "${ZUNK_LICENSE_TEXT}")
string(REPLACE "\n" "\n " ZUNK_LICENSE_TEXT " ${ZUNK_LICENSE_TEXT}")
set(ZUNK_DOCS ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/assets/linux/copyright.in ${ZUNK_DOCS}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/assets/linux/changelog.in ${ZUNK_DOCS}/changelog @ONLY)

# The changelog and the manual page compressed as Debian keeps them: at the highest level, with
# no name or time stamp of their own, so that each build gives the same bytes.
add_custom_command(
  OUTPUT ${ZUNK_DOCS}/changelog.gz ${ZUNK_DOCS}/zunk.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/linux/zunk.6 ${ZUNK_DOCS}
  COMMAND ${ZUNK_GZIP} -9nkf ${ZUNK_DOCS}/changelog ${ZUNK_DOCS}/zunk.6
  DEPENDS ${ZUNK_DOCS}/changelog ${PROJECT_SOURCE_DIR}/assets/linux/zunk.6
  COMMENT "Changelog and manual page, compressed")
add_custom_target(zunk_docs ALL DEPENDS ${ZUNK_DOCS}/changelog.gz ${ZUNK_DOCS}/zunk.6.gz)

install(TARGETS zunk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav
        DESTINATION ${ZUNK_INSTALL_DATADIR})
install(DIRECTORY ${ZUNK_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/zunk.desktop
              ${PROJECT_SOURCE_DIR}/assets/linux/zunk-settings.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/org.example.zunk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZUNK_DOCS}/zunk.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZUNK_DOCS}/copyright ${ZUNK_DOCS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
