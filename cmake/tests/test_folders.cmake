# The folders the tests write their temporary files and sockets to.
#   cmake -DACTION=prepare -DTMP=<folder> -DRUNTIME=<folder> -P test_folders.cmake
#     makes both empty, the second for this user alone;
#   cmake -DACTION=check -DTMP=<folder> -P test_folders.cmake
#     fails naming what the tests left in the first (kept for a look).
if(ACTION STREQUAL "prepare")
  file(REMOVE_RECURSE "${TMP}" "${RUNTIME}")
  file(MAKE_DIRECTORY "${TMP}" "${RUNTIME}")
  file(CHMOD "${RUNTIME}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # Others may pass through, not list: the tests that act as another user
  # reach their own folders inside.
  file(CHMOD "${TMP}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
elseif(ACTION STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${TMP}" "${TMP}/*" "${TMP}/.*")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "the tests left these in ${TMP}:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "ACTION must be prepare or check")
endif()
