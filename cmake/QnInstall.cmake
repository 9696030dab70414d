# `cmake --install <build> [--prefix <dir>]`: the programs, the modules they
# load and the libraries these link, with the files the programs read beside
# themselves, go to <prefix>/lib/quendle, laid out as in build/bin (they find
# each other through $ORIGIN). Only what is listed here is installed: build
# tools and what the tests leave in build/bin stay behind. The programs are
# linked into <prefix>/bin; desktop entries, icons and the MIME types of the
# suite's own files make the editor and the album appear in a desktop's menu
# and open their files.
include(GNUInstallDirs)
set(QN_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/quendle)

# What users start (each linked into bin/) and what the programs load by name
# at run time: the tasks module, the filter modules, the sound back end.
set(QN_INSTALLED_PROGRAMS Telvy12 OVALBUM whirl zoom)
set(QN_INSTALLED_MODULES Wrenkit rubber OVARTG Fxrun edges fwqtsound)
# Files the programs read from their own folder: default settings, the tool
# palette's picture and layout, the editor's frames and mats, the help pages.
set(QN_INSTALLED_FILES Telvy12.INI OVALBUM.INI Palette.bmp pal.default.dat
  rubber.INI OVARTG.INI Fxrun.INI edges.INI)
set(QN_INSTALLED_FOLDERS Frame help)

# The suite's libraries of the given types (SHARED_LIBRARY, STATIC_LIBRARY)
# that the given targets link, directly or through the libraries in between.
function(qn_libraries_of out types)
  set(queue ${ARGN})
  set(seen)
  set(found)
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue target)
    list(LENGTH queue left)
    if(target IN_LIST seen OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type IN_LIST types)
      list(APPEND found ${target})
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${target} ${property})
      if(NOT links)
        continue()
      endif()
      foreach(link IN LISTS links)
        # A static library's own links reach its users as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(NOT link MATCHES "^\\$<")
          list(APPEND queue ${link})
          list(LENGTH queue left)
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

qn_libraries_of(QN_INSTALLED_LIBRARIES SHARED_LIBRARY ${QN_INSTALLED_PROGRAMS} ${QN_INSTALLED_MODULES})
install(TARGETS ${QN_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${QN_INSTALL_HOME})
install(TARGETS ${QN_INSTALLED_MODULES} ${QN_INSTALLED_LIBRARIES} LIBRARY DESTINATION ${QN_INSTALL_HOME})
list(TRANSFORM QN_INSTALLED_FILES PREPEND ${CMAKE_BINARY_DIR}/bin/ OUTPUT_VARIABLE installed_files)
install(FILES ${installed_files} DESTINATION ${QN_INSTALL_HOME})
list(TRANSFORM QN_INSTALLED_FOLDERS PREPEND ${CMAKE_BINARY_DIR}/bin/ OUTPUT_VARIABLE installed_folders)
install(DIRECTORY ${installed_folders} DESTINATION ${QN_INSTALL_HOME})

# The file names of what was listed, for the test of the installed suite.
set(installed_names)
foreach(target IN LISTS QN_INSTALLED_PROGRAMS QN_INSTALLED_MODULES QN_INSTALLED_LIBRARIES)
  list(APPEND installed_names "$<TARGET_FILE_NAME:${target}>")
endforeach()
list(APPEND installed_names ${QN_INSTALLED_FILES} ${QN_INSTALLED_FOLDERS})
list(JOIN installed_names "\n" installed_names)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installed-files.txt CONTENT "${installed_names}\n")

# The links in bin/, made as file(INSTALL) places and lists a file: a
# relative prefix or DESTDIR taken from the folder the install runs in (an
# install script's current source folder), the manifest naming the link in
# the prefix, without DESTDIR.
foreach(program IN LISTS QN_INSTALLED_PROGRAMS)
  install(CODE "
    set(bin \"${CMAKE_INSTALL_BINDIR}\")
    set(home \"${QN_INSTALL_HOME}\")
    cmake_path(ABSOLUTE_PATH bin BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
    cmake_path(ABSOLUTE_PATH home BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
    cmake_path(ABSOLUTE_PATH bin BASE_DIRECTORY \"\${CMAKE_CURRENT_SOURCE_DIR}\" NORMALIZE)
    cmake_path(ABSOLUTE_PATH home BASE_DIRECTORY \"\${CMAKE_CURRENT_SOURCE_DIR}\" NORMALIZE)
    cmake_path(RELATIVE_PATH home BASE_DIRECTORY \"\${bin}\" OUTPUT_VARIABLE to_home)
    set(stage \"\$ENV{DESTDIR}\")
    if(NOT stage STREQUAL \"\")
      cmake_path(ABSOLUTE_PATH stage BASE_DIRECTORY \"\${CMAKE_CURRENT_SOURCE_DIR}\" NORMALIZE)
    endif()
    file(MAKE_DIRECTORY \"\${stage}\${bin}\")
    file(CREATE_LINK \"\${to_home}/${program}\" \"\${stage}\${bin}/${program}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/${program}\")
    message(STATUS \"Installing: \${stage}\${bin}/${program} -> \${to_home}/${program}\")")
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/editor/app/res/telvy12.desktop ${PROJECT_SOURCE_DIR}/album/app/res/ovalbum.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/editor/app/res/telvy12-calendar.xml ${PROJECT_SOURCE_DIR}/album/app/res/ovalbum.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/editor/app/res/telvy12.png DESTINATION ${icons}/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/editor/app/res/telvy12-48.png DESTINATION ${icons}/48x48/apps RENAME telvy12.png)
install(FILES ${PROJECT_SOURCE_DIR}/album/app/res/ovalbum.svg DESTINATION ${icons}/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/album/app/res/ovalbum-48.png DESTINATION ${icons}/48x48/apps RENAME ovalbum.png)
install(FILES ${PROJECT_SOURCE_DIR}/album/app/res/ovalbum-256.png DESTINATION ${icons}/256x256/apps RENAME ovalbum.png)
# A desktop looks up the new types and entries only in its caches: renewed
# when installing into a prefix the desktop reads, left to the packager under
# DESTDIR (the caches under the prefix are the build machine's then). A
# quoted string in if() is no variable and never true: DESTDIR is compared.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()")

# The installed desktop entries, icons and file types as a desktop reads them.
if(QN_BUILD_TESTS)
  add_test(NAME install.DesktopEntriesAndFileTypes
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/tests/desktop_files_test.sh ${CMAKE_BINARY_DIR})
  # Every install from this build writes its install_manifest.txt, which
  # the install tests read: they install one at a time (RESOURCE_LOCK).
  set_tests_properties(install.DesktopEntriesAndFileTypes PROPERTIES LABELS install TIMEOUT 120
    RESOURCE_LOCK build_install_manifest)
  qn_use_test_folders(install.DesktopEntriesAndFileTypes)
endif()
