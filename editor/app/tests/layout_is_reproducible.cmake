# The palette's default layout made twice from the same sources must be the
# same file, byte for byte: builds of the same code ship the same layout. In
# the sanitizer build a leak fails it, passing over only those LSAN_OPTIONS
# names (the system libraries'). Run as the build runs it, where a build
# machine may have no runtime folder, it prints nothing into the build log.
#   cmake -DGENERATOR=<palette_layoutgen> -DOUT=<scratch folder> -DLSAN_OPTIONS=<options>
#         -P layout_is_reproducible.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(run 1 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=${LSAN_OPTIONS}
      ${GENERATOR} ${OUT}/layout${run}.dat
    RESULT_VARIABLE status
    OUTPUT_VARIABLE printed
    ERROR_VARIABLE printed)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "palette_layoutgen failed (${status}):\n${printed}")
  endif()
  if(NOT printed STREQUAL "")
    message(FATAL_ERROR "palette_layoutgen printed into the build log:\n${printed}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/layout1.dat ${OUT}/layout2.dat
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two runs made different default layouts")
endif()
