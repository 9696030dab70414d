# Each test program listed as the build lists its tests, without a runtime
# folder or a display: nothing on its error output.
#   cmake -DLIST=<file of test programs> -P listing_prints_nothing.cmake
file(STRINGS ${LIST} programs)
set(printers)
foreach(program IN LISTS programs)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR --unset=DISPLAY --unset=QT_QPA_PLATFORM
      ${program} --gtest_list_tests
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE printed)
  if(NOT status EQUAL 0 OR NOT printed STREQUAL "")
    get_filename_component(name ${program} NAME)
    string(APPEND printers "${name} (status ${status}): ${printed}\n")
  endif()
endforeach()
if(printers)
  message(FATAL_ERROR "listing the tests printed:\n${printers}")
endif()
