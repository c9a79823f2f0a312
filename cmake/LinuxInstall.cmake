# The native zunk as a Linux desktop installs it: the program, the sounds in its data folder
# (where the program looks for them, from its own folder), the application icon in the hicolor
# theme, the two desktop entries, the AppStream metadata software centres show, the manual page,
# and the licence and changelog in the documentation folder as a Debian package keeps them; and,
# where Qt was found, zunk-idle beside it with its manual page and its systemd user unit.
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

# The changelog and the manual pages compressed as Debian keeps them: at the highest level, with
# no name or time stamp of their own, so that each build gives the same bytes.
set(ZUNK_PAGES zunk.6)
if(TARGET zunk-idle)
  list(APPEND ZUNK_PAGES zunk-idle.6)
endif()
list(TRANSFORM ZUNK_PAGES PREPEND ${PROJECT_SOURCE_DIR}/assets/linux/
     OUTPUT_VARIABLE ZUNK_PAGE_SOURCES)
list(TRANSFORM ZUNK_PAGES PREPEND ${ZUNK_DOCS}/ OUTPUT_VARIABLE ZUNK_PAGE_COPIES)
list(TRANSFORM ZUNK_PAGE_COPIES APPEND .gz OUTPUT_VARIABLE ZUNK_PAGES_GZ)
add_custom_command(
  OUTPUT ${ZUNK_DOCS}/changelog.gz ${ZUNK_PAGES_GZ}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZUNK_PAGE_SOURCES} ${ZUNK_DOCS}
  COMMAND ${ZUNK_GZIP} -9nkf ${ZUNK_DOCS}/changelog ${ZUNK_PAGE_COPIES}
  DEPENDS ${ZUNK_DOCS}/changelog ${ZUNK_PAGE_SOURCES}
  COMMENT "Changelog and manual pages, compressed")
add_custom_target(zunk_docs ALL DEPENDS ${ZUNK_DOCS}/changelog.gz ${ZUNK_PAGES_GZ})

install(TARGETS zunk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/sounds/pon.wav ${PROJECT_SOURCE_DIR}/assets/sounds/bom.wav
        DESTINATION ${ZUNK_INSTALL_DATADIR})
install(DIRECTORY ${ZUNK_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/zunk.desktop
              ${PROJECT_SOURCE_DIR}/assets/linux/zunk-settings.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/org.example.zunk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZUNK_PAGES_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET zunk-idle)
  install(TARGETS zunk-idle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The user unit where the user's systemd looks for packages' units, under the prefix (not the
  # multiarch library folder), naming the program where this install puts it: the package's
  # /usr/bin/zunk-idle, as the unit is written, or another prefix's. No link enables it.
  set(ZUNK_IDLE_UNIT ${PROJECT_SOURCE_DIR}/assets/linux/zunk-idle.service)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/install_idle_unit.cmake @ONLY CONTENT [[
set(bindir "@CMAKE_INSTALL_BINDIR@")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
file(READ "@ZUNK_IDLE_UNIT@" unit)
string(REPLACE "ExecStart=/usr/bin/zunk-idle" "ExecStart=${bindir}/zunk-idle" unit "${unit}")
# A folder for each destination, as installs to two prefixes may run at once.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "@PROJECT_BINARY_DIR@/systemd-user/${destination}")
file(WRITE "${made}/zunk-idle.service" "${unit}")
file(INSTALL "${made}/zunk-idle.service" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user")
file(REMOVE_RECURSE "${made}")
]])
  install(SCRIPT ${PROJECT_BINARY_DIR}/install_idle_unit.cmake)
endif()
install(FILES ${ZUNK_DOCS}/copyright ${ZUNK_DOCS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
