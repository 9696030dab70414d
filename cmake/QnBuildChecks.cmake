# Checks of the build as a whole (label build).
if(NOT QN_BUILD_TESTS)
  return()
endif()

# Two classes of one name in the global namespace, each the definition of a
# different library, break a program that links both: their inline members
# share one symbol, and which one runs depends on the link. For each
# program, the folders of the libraries in it (those it links, static and
# shared, and for the editor those of the modules it loads) and the library
# files, for the check that no class is defined twice among them and no
# function twice among their exported symbols.
set(namesake_lines)
foreach(program IN LISTS QN_INSTALLED_PROGRAMS)
  set(loaded)
  if(program STREQUAL "Telvy12")
    set(loaded ${QN_INSTALLED_MODULES})
  endif()
  qn_libraries_of(libraries "SHARED_LIBRARY;STATIC_LIBRARY;MODULE_LIBRARY" ${program} ${loaded})
  foreach(target IN LISTS program libraries)
    # What a shared library or module holds of the static ones exports the
    # same definitions as those: not twice defined.
    qn_libraries_of(contained STATIC_LIBRARY ${target})
    list(REMOVE_ITEM contained ${target})
    list(TRANSFORM contained REPLACE "(.+)" "$<TARGET_FILE:\\1>")
    list(JOIN contained "," contained)
    list(APPEND namesake_lines
      "${program}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t$<TARGET_FILE:${target}>\t${contained}\t$<TARGET_PROPERTY:${target},TYPE>")
  endforeach()
endforeach()
list(JOIN namesake_lines "\n" namesake_lines)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/program-libraries.txt CONTENT "${namesake_lines}\n")
add_test(NAME build.NoClassOrFunctionDefinedTwiceInAProgram
  COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/tests/namesakes_test.py ${CMAKE_BINARY_DIR}/program-libraries.txt
    ${PROJECT_SOURCE_DIR})
set_tests_properties(build.NoClassOrFunctionDefinedTwiceInAProgram PROPERTIES LABELS build TIMEOUT 300)
add_test(NAME build.NamesakesReadClassesPastLiterals
  COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/tests/namesakes_reading_test.py)
set_tests_properties(build.NamesakesReadClassesPastLiterals PROPERTIES LABELS build)

# The build lists every test program's tests (ctest's discovery), where a
# build machine may have no display and no runtime folder: listing them
# prints nothing into the build log.
get_property(test_programs GLOBAL PROPERTY QN_TEST_PROGRAMS)
list(TRANSFORM test_programs REPLACE "(.+)" "$<TARGET_FILE:\\1>")
list(JOIN test_programs "\n" test_programs)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs.txt CONTENT "${test_programs}\n")
add_test(NAME build.ListingTheTestsPrintsNothing
  COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_BINARY_DIR}/test-programs.txt
    -P ${PROJECT_SOURCE_DIR}/cmake/tests/listing_prints_nothing.cmake)
set_tests_properties(build.ListingTheTestsPrintsNothing PROPERTIES LABELS build TIMEOUT 300)

# ./run.sh's set-up and start, with stand-ins for the build and the editor.
add_test(NAME build.RunShStartsTheEditorInTheCallersFolder COMMAND ${PROJECT_SOURCE_DIR}/cmake/tests/run_sh_test.sh)
set_tests_properties(build.RunShStartsTheEditorInTheCallersFolder PROPERTIES LABELS build TIMEOUT 60)
qn_use_test_folders(build.RunShStartsTheEditorInTheCallersFolder)
