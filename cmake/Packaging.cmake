# What cpack makes of the install rules. So far only the Windows builds have a package: a zip
# whose top level is the folder a user copies, zunk.scr with its sounds and INSTALL.txt.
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
endif()
