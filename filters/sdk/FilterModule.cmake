# qn_add_filter_module(<name> SOURCES ... [LINKS ...] [OUTPUT_DIRECTORY <dir>]
#                      [OUTPUT_NAME <file stem>])
# A filter module: a module (qn_add_module) named <stem>.8bf whose exported
# entries are those marked PI_EXPORT, linked with the shared handle
# allocator.
function(qn_add_filter_module name)
  cmake_parse_arguments(A "" "OUTPUT_DIRECTORY;OUTPUT_NAME" "SOURCES;LINKS" ${ARGN})
  qn_add_module(${name} SUFFIX ".8bf" SOURCES ${A_SOURCES} LINKS pihandles ${A_LINKS}
    OUTPUT_DIRECTORY "${A_OUTPUT_DIRECTORY}" OUTPUT_NAME "${A_OUTPUT_NAME}")
endfunction()

# qn_ship_filter_module_settings(<file stem>)
# The suite's own modules ship beside themselves a settings file that already
# names the editor as their host ("Unknown host", the row the host question
# offers the editor, and the editor's signature "LD40" read as a number), so
# that a first start does not ask every module in turn which program runs it.
# A module's settings are copied from this file into the user's config folder
# on first use; a run from another host still asks, as after a change of host.
function(qn_ship_filter_module_settings stem)
  configure_file(${PROJECT_SOURCE_DIR}/filters/sdk/ModuleHost.INI ${CMAKE_BINARY_DIR}/bin/${stem}.INI COPYONLY)
endfunction()
