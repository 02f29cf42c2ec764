# Run by CPack after it has made the packages: the zip is written again with its files in the order
# of their names (CPack's follows the order in which the file system lists each folder, another in
# each checkout), from the staging folder whose files all carry one time (fixed_times.cmake).
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  # With the top folder the zip holds, the staging folder is that folder.
  get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
  get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(SORT files)
  list(JOIN files "\n" list)
  file(WRITE "${parent}/zip-files.txt" "${list}\n")
  file(REMOVE "${package}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip "--files-from=${parent}/zip-files.txt"
                  WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
