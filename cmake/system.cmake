# The system the program is built for, chosen once, here. TAGWENDER_SYSTEM names it, and
# TAGWENDER_SYSTEM_HAS lists what it has of the few things the forms layer asks of a system beyond
# the toolkit:
#   x11         the X server: a window another client destroyed, whether a window manager runs, a
#               screen's device pixels, and the window system chosen at start (XWayland unless the
#               user chose one), with no display told in one line
#   dbus        the session and accessibility buses, asked early and within a limit
#   fontconfig  the program's own font configuration
#   win32       the system's own beep, the two fonts shipped beside the program, a modal window's owner
#   elf         a dynamic linker whose lookups follow the order of the needed libraries
# Each folder asks these, never the system's name: the layer's system files are listed below, one a
# part, and a part the system lacks takes the file of platform/qt/stubs/ that has nothing to do. A
# new system is one branch of the if below (and a folder of the layer's for its own files).
if(WIN32)
  set(TAGWENDER_SYSTEM windows)
  set(TAGWENDER_SYSTEM_HAS win32)
  # A Windows program keeps its files in one folder: the executable with everything it loads
  # beside it. The licence text lies beside the program, in whichever folder it was unpacked or
  # installed to; the About box finds that folder at run time (packaging/windows).
  set(CMAKE_INSTALL_BINDIR . CACHE PATH "Executables: the program's own folder")
  set(TAGWENDER_LICENCE_FILE "LICENSE.txt")
  set(TAGWENDER_LICENCE_BESIDE_PROGRAM true)
  set(TAGWENDER_PACKAGE windows)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(TAGWENDER_SYSTEM linux)
  set(TAGWENDER_SYSTEM_HAS x11 dbus fontconfig elf)
  set(TAGWENDER_PACKAGE deb)
else()
  message(FATAL_ERROR "Tagwender is built for Linux and Windows; ${CMAKE_SYSTEM_NAME} would be a new "
                      "branch of cmake/system.cmake")
endif()
include(GNUInstallDirs)
if(NOT TAGWENDER_LICENCE_FILE)
  # The licence text ships inside the package's copyright file, in the documentation folder of the
  # install prefix; the About box and the manual pages name this path.
  set(TAGWENDER_LICENCE_FILE "${CMAKE_INSTALL_FULL_DOCDIR}/copyright")
  set(TAGWENDER_LICENCE_BESIDE_PROGRAM false)
endif()
# Cross-built for Windows, the tests run under Wine (tests/wine).
if(CMAKE_CROSSCOMPILING AND "win32" IN_LIST TAGWENDER_SYSTEM_HAS)
  set(TAGWENDER_TESTS_UNDER_WINE ON)
else()
  set(TAGWENDER_TESTS_UNDER_WINE OFF)
endif()

# The forms layer's system files (platform/qt), each for one seam of the layer: the file of the
# first listed part the system has, else the stub.
#   tagwender_system_file(out seam part file [part file ...] stub)
function(tagwender_system_file out seam)
  set(args ${ARGN})
  list(POP_BACK args stub)
  while(args)
    list(POP_FRONT args part file)
    if(part IN_LIST TAGWENDER_SYSTEM_HAS)
      set(${out} ${${out}} ${file} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} ${${out}} ${stub} PARENT_SCOPE)
endfunction()
set(TAGWENDER_SYSTEM_SOURCES)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES display x11 unix/display_x11.cpp stubs/display_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES destroyed_windows x11 unix/destroyed_windows_x11.cpp
                      stubs/destroyed_windows_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES window_system x11 unix/window_system_x11.cpp
                      win32 windows/window_system_win32.cpp stubs/window_system_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES session_bus dbus unix/session_bus_dbus.cpp stubs/session_bus_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES font_config fontconfig unix/font_config_fontconfig.cpp
                      win32 windows/font_config_win32.cpp stubs/font_config_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES modal_owner win32 windows/modal_owner_win32.cpp
                      stubs/modal_owner_none.cpp)
tagwender_system_file(TAGWENDER_SYSTEM_SOURCES beep win32 windows/beep_win32.cpp stubs/beep_toolkit.cpp)
