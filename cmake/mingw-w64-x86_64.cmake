# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the posix thread model, which
# C++ threads and Qt need). Serves both the Qt build of scripts/build-windows and the program's own
# `windows` preset.
#
# The Qt for Windows to build against is named by the cache variable TAGWENDER_QT_WINDOWS or, where
# that is not set, by the environment variable of the same name (scripts/build-windows sets it). The
# host's own Qt (Debian's, under /usr) provides the tools that run during the build: moc, rcc, uic.
# Without a Qt prefix (the Qt build itself) only the compilers and the search paths are set.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAGWENDER_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAGWENDER_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAGWENDER_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAGWENDER_MINGW_TRIPLET}-windres)
set(CMAKE_STRIP /usr/bin/${TAGWENDER_MINGW_TRIPLET}-strip CACHE FILEPATH "Strips Windows binaries")

if(NOT TAGWENDER_QT_WINDOWS AND DEFINED ENV{TAGWENDER_QT_WINDOWS})
  set(TAGWENDER_QT_WINDOWS "$ENV{TAGWENDER_QT_WINDOWS}" CACHE PATH "Qt built for Windows")
endif()

# Libraries and headers come from the MinGW sysroot (and Qt's prefix); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAGWENDER_MINGW_TRIPLET})
if(TAGWENDER_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TAGWENDER_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${TAGWENDER_QT_WINDOWS}")
  # The host's Qt tools; Debian keeps the host Qt's CMake files in the multiarch folder.
  set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake files")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
