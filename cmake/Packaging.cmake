# What cpack makes of the install rules: for Windows, a zip whose top level is the folder a user
# copies, zunk.scr with its sounds and INSTALL.txt; for Linux, a Debian package of the native
# zunk with its sounds, icon and desktop entries.
set(CPACK_PACKAGE_NAME zunk)
# As the version record in shell/entry/zunk.rc writes it: the minor number in two digits.
if(PROJECT_VERSION_MINOR LESS 10)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR})
else()
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
elseif(TARGET zunk)
  include(${CMAKE_CURRENT_LIST_DIR}/LinuxInstall.cmake)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A program of /usr/bin, for the X desktop; the games section is for what lies in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZUNK_MAINTAINER}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cockroaches crawling over your desktop until you swat them")
  # Lines within 80 columns, as a terminal shows them.
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "A screen saver that is also a small game: zunk /s copies the desktop, and a\n"
         "colony of cockroaches breeds and crawls over it; a press swats one, and the\n"
         "last swat or any key ends it. zunk /c sets the speed, the number of critters\n"
         "and the breeding time. zunk-idle starts zunk /s once the session has been\n"
         "idle for a while; its systemd user unit is there to be enabled.")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # On a Wayland session the program runs on Qt's Wayland platform, which the library dependencies
  # do not bring. Its play surface reaches Qt's Wayland objects through Qt's private platform
  # interface, which holds only for the Qt it was built with; on any other it falls back to Qt's
  # painting, so the package holds to no one Qt.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
  # The dialog's Japanese captions need a font with their glyphs; a Wayland desktop shows the
  # screen to a program only through its portal.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-desktop-portal")
  include(CPack)
endif()
