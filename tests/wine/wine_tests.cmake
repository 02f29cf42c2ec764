# The cross-built tests for Windows: GoogleTest from Debian's sources (googletest), built with the
# cross compiler inside this build, and every test executable run under Wine through tests/wine/run,
# with the Qt libraries for Windows and the compiler's runtime libraries on Wine's search path. The
# test executables all land in one folder, beside a folder "fonts" with the two font files that
# ship with the program, as a Windows user's copy has them.
set(TAGWENDER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAGWENDER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)
get_property(font_files GLOBAL PROPERTY TAGWENDER_FONT_FILES)
foreach(font IN LISTS font_files)
  file(COPY ${font} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)
endforeach()

# Qt's own texts in German, as the program ships them: its translations folder beside the tests,
# named by a qt.conf there, which keeps every other path at the Qt build's.
find_file(TAGWENDER_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH DOC "Qt's German texts (Debian: qt6-translations-l10n)")
if(TAGWENDER_QTBASE_DE)
  file(COPY ${TAGWENDER_QTBASE_DE} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
endif()
file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf
     "[Paths]\nPrefix=Z:${QT6_INSTALL_PREFIX}\nTranslations=Z:${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations\n")

# The folders of the compiler's runtime libraries (libstdc++, libgcc, winpthread).
set(wine_dll_folders "")
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  get_filename_component(dll_folder ${dll_path} DIRECTORY)
  list(APPEND wine_dll_folders ${dll_folder})
endforeach()
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_dll_folder ${qt_core_dll} DIRECTORY)
list(PREPEND wine_dll_folders ${qt_dll_folder})
list(REMOVE_DUPLICATES wine_dll_folders)
list(TRANSFORM wine_dll_folders PREPEND "Z:")
list(JOIN wine_dll_folders ";" TAGWENDER_WINEPATH)

find_program(TAGWENDER_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, which runs the tests")
if(NOT TAGWENDER_WINE)
  message(FATAL_ERROR "no Wine to run the tests under: run scripts/install-deps")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# Each GoogleTest executable is one test here: listing its cases would start Wine once per case.
# The test takes the executable's name, which begins with the prefix its cases get on Linux
# (rules_test, whose cases are rules_...), so that one selection finds them on both systems.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES" "TEST_PREFIX" "PROPERTIES")
  string(FIND "${target}" "${arg_TEST_PREFIX}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the GoogleTest executable ${target} does not begin with its prefix ${arg_TEST_PREFIX}")
  endif()
  add_test(NAME ${target} COMMAND ${target})
  if(arg_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

# The UI Automation client that tests/windows/uia_test.py lists each window with: a console
# program of the system's own interfaces only, built static so that it runs from any folder.
add_executable(uia_tree ${PROJECT_SOURCE_DIR}/tests/windows/uia_tree.cpp)
target_compile_options(uia_tree PRIVATE -municode)
target_link_options(uia_tree PRIVATE -municode -static)
target_link_libraries(uia_tree PRIVATE ole32 oleaut32 uuid tagwender_warnings)
