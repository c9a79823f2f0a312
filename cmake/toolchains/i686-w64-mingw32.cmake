# Cross build for Windows with Debian's MinGW-w64 (i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# A missing tool must stop the configure here: once CMake has failed to identify a compiler, it
# caches empty flags for it (a Release without -O3) and keeps them after MinGW-w64 is installed.
foreach(zunk_tool IN ITEMS ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER} ${CMAKE_RC_COMPILER})
  unset(zunk_tool_path)
  find_program(zunk_tool_path ${zunk_tool} NO_CACHE)
  if(NOT zunk_tool_path)
    message(FATAL_ERROR
      "${zunk_tool} not found: MinGW-w64 for i686 is not installed. Install the Debian "
      "packages g++-mingw-w64-i686-win32 and binutils-mingw-w64-i686 "
      "(bash tools/setup-windows.sh does), then configure again.")
  endif()
endforeach()
