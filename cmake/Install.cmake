# Install rules: the program, its data folder, a desktop entry and an icon, in the usual
# places below CMAKE_INSTALL_PREFIX (/usr/local unless told otherwise):
#   bin/kurvilo
#   share/kurvilo/Hilfe.rtf and the sixteen Schaubild-*.bmp
#   share/applications/kurvilo.desktop
#   share/icons/hicolor/scalable/apps/kurvilo.svg
# The program finds its data through ../share/kurvilo relative to its own folder, so it
# works from a desktop menu whatever the current directory is.
#
# The same file, run as a script (cmake -P cmake/Install.cmake in the build directory, or
# the target `uninstall`), removes every file that the last `cmake --install` listed in
# install_manifest.txt.

if(CMAKE_SCRIPT_MODE_FILE)
  # ---- uninstall ----
  if(NOT DEFINED KURVILO_MANIFEST)
    set(KURVILO_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt")
  endif()
  if(NOT EXISTS "${KURVILO_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${KURVILO_MANIFEST} not found "
                        "(run it in the build directory that was installed from)")
  endif()
  file(STRINGS "${KURVILO_MANIFEST}" installed_files)
  foreach(f IN LISTS installed_files)
    if(IS_SYMLINK "$ENV{DESTDIR}${f}" OR EXISTS "$ENV{DESTDIR}${f}")
      message(STATUS "Removing $ENV{DESTDIR}${f}")
      file(REMOVE "$ENV{DESTDIR}${f}")
    endif()
  endforeach()
  # The data folder is ours alone: remove it when it is empty now.
  foreach(f IN LISTS installed_files)
    get_filename_component(dir "$ENV{DESTDIR}${f}" DIRECTORY)
    get_filename_component(dir_name "${dir}" NAME)
    if(dir_name STREQUAL "kurvilo" AND IS_DIRECTORY "${dir}")
      file(GLOB left "${dir}/*")
      if(NOT left)
        message(STATUS "Removing ${dir}")
        file(REMOVE_RECURSE "${dir}")
      endif()
    endif()
  endforeach()
  return()
endif()

include(GNUInstallDirs)

if(TARGET kurvilo)
  install(TARGETS kurvilo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kurvilo
        FILES_MATCHING
        PATTERN "*.rtf"
        PATTERN "*.bmp")

# The desktop entry names the program by its full installed path, so that the menu starts
# it also when the install folder is not on the PATH (a prefix of ~/.local, say). The prefix
# is the one of `cmake --install` (--prefix may differ from the configured one), so the entry
# is written at install time.
set(KURVILO_DESKTOP_SOURCE ${PROJECT_SOURCE_DIR}/packaging/kurvilo.desktop)
set(KURVILO_DESKTOP_STAGE ${CMAKE_BINARY_DIR}/packaging/kurvilo.desktop)
install(CODE "
  file(READ \"${KURVILO_DESKTOP_SOURCE}\" entry)
  set(exe \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kurvilo\")
  string(REGEX REPLACE \"\nExec=kurvilo\" \"\nExec=\${exe}\" entry \"\${entry}\")
  string(REGEX REPLACE \"\nTryExec=kurvilo\" \"\nTryExec=\${exe}\" entry \"\${entry}\")
  file(WRITE \"${KURVILO_DESKTOP_STAGE}\" \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${KURVILO_DESKTOP_STAGE}\")
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvilo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DKURVILO_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Removing the files of the last install"
  VERBATIM)
