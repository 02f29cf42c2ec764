# Run by CPack after it has installed the files into its staging folder and before it packs them:
# every file and folder there gets one time, so that the package's entries carry the same times
# whenever and wherever one commit is built. The time is SOURCE_DATE_EPOCH where the environment
# sets it (scripts/build-windows sets the commit's time), else the time of the checkout's commit;
# without either the files keep their own.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "" AND EXISTS "${CPACK_TAGWENDER_SOURCE_DIR}/.git")
  execute_process(COMMAND git -C "${CPACK_TAGWENDER_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(STATUS "No SOURCE_DATE_EPOCH and no commit: the packaged files keep their own times")
  return()
endif()
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "CPack's staging folder '${CPACK_TEMPORARY_DIRECTORY}' is missing")
endif()
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@${epoch}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
