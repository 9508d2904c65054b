# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules: the program, its data folder, a desktop entry and an icon, in the usual
# places below CMAKE_INSTALL_PREFIX (/usr/local unless told otherwise):
#   bin/kurvilo
#   share/kurvilo/Hilfe.rtf, Hilfe.en.rtf and the sixteen Schaubild-*.bmp
#   share/applications/io.github.kurvilo.Kurvilo.desktop (opens *.kurvilo files)
#   share/icons/hicolor/scalable/apps/kurvilo.svg
#   share/metainfo/io.github.kurvilo.Kurvilo.metainfo.xml (the entry for software centres)
#   share/mime/packages/kurvilo.xml (the file type application/x-kurvilo of *.kurvilo)
#   share/icons/hicolor/scalable/mimetypes/application-x-kurvilo.svg (its icon)
#   share/doc/kurvilo/copyright, changelog.gz and screenshot.png
#   share/man/man1/kurvilo.1.gz and share/man/de/man1/kurvilo.1.gz (the manual page)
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
  # Our folders (share/kurvilo, share/doc/kurvilo) hold only our files: remove them when
  # they are empty now.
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

# The application's id for desktops and software centres: the desktop entry and the
# AppStream metainfo are named after it.
set(KURVILO_APP_ID io.github.kurvilo.Kurvilo)

# The desktop entry names the program by its full installed path, so that the menu starts
# it also when the install folder is not on the PATH (a prefix of ~/.local, say); below /usr
# (the Debian package) the name alone is the usual form. The prefix is the one of
# `cmake --install` (--prefix may differ from the configured one), so the entry is written
# at install time.
set(KURVILO_DESKTOP_SOURCE ${PROJECT_SOURCE_DIR}/packaging/${KURVILO_APP_ID}.desktop)
set(KURVILO_DESKTOP_STAGE ${CMAKE_BINARY_DIR}/packaging/${KURVILO_APP_ID}.desktop)
install(CODE "
  file(READ \"${KURVILO_DESKTOP_SOURCE}\" entry)
  set(exe \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kurvilo\")
  if(NOT exe STREQUAL \"/usr/bin/kurvilo\")
    string(REGEX REPLACE \"\nExec=kurvilo\" \"\nExec=\${exe}\" entry \"\${entry}\")
    string(REGEX REPLACE \"\nTryExec=kurvilo\" \"\nTryExec=\${exe}\" entry \"\${entry}\")
  endif()
  file(WRITE \"${KURVILO_DESKTOP_STAGE}\" \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${KURVILO_DESKTOP_STAGE}\")
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvilo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The file type of the session files and its icon. (Desktops read share/mime through the
# database that update-mime-database builds; the Debian package's install runs it by a
# trigger of shared-mime-info.)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvilo-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kurvilo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/application-x-kurvilo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)

# Who makes Kurvilo, where it lives and under which licence: the package's Maintainer and
# Homepage, the metainfo's developer, homepage, licence and screenshot, the copyright file.
# Software centres need the screenshot at a web address, KURVILO_SCREENSHOT_URL.
set(KURVILO_HOMEPAGE "https://github.com/kurvilo/kurvilo")
set(KURVILO_DEVELOPER "Kurvilo-Entwickler")
set(KURVILO_MAINTAINER "${KURVILO_DEVELOPER} <kurvilo@users.noreply.github.com>")
set(KURVILO_SCREENSHOT_URL "${KURVILO_HOMEPAGE}/raw/main/packaging/screenshot.png")
set(KURVILO_LICENSE GPL-3.0-or-later) # the program and its data; the metainfo is CC0-1.0

# The release notes come from NEWS.md: the release day of this version (its newest entry),
# the metainfo's <release> elements and the Debian changelog (gzip -9n). A change of NEWS.md
# makes the next build configure again.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/scripts/news.py)
set(KURVILO_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(KURVILO_RELEASES_XML ${CMAKE_BINARY_DIR}/packaging/releases.xml)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/news.py
          --news ${PROJECT_SOURCE_DIR}/NEWS.md --version ${PROJECT_VERSION}
          --maintainer ${KURVILO_MAINTAINER}
          --releases ${KURVILO_RELEASES_XML} --changelog ${KURVILO_CHANGELOG}
  OUTPUT_VARIABLE KURVILO_RELEASE_DATE
  ERROR_VARIABLE news_error
  RESULT_VARIABLE news_result)
if(NOT news_result EQUAL 0)
  message(FATAL_ERROR "${news_error}")
endif()
file(READ ${KURVILO_RELEASES_XML} KURVILO_RELEASES)
string(STRIP "${KURVILO_RELEASES}" KURVILO_RELEASES)
set(KURVILO_RELEASES "    ${KURVILO_RELEASES}")

# The metainfo names the size of the screenshot that the package ships beside it.
set(KURVILO_SCREENSHOT ${PROJECT_SOURCE_DIR}/packaging/screenshot.png)
file(READ ${KURVILO_SCREENSHOT} png_size OFFSET 16 LIMIT 8 HEX) # the IHDR's width and height
string(SUBSTRING "${png_size}" 0 8 png_width)
string(SUBSTRING "${png_size}" 8 8 png_height)
math(EXPR KURVILO_SCREENSHOT_WIDTH "0x${png_width}")
math(EXPR KURVILO_SCREENSHOT_HEIGHT "0x${png_height}")
set(KURVILO_METAINFO ${CMAKE_BINARY_DIR}/packaging/${KURVILO_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KURVILO_APP_ID}.metainfo.xml.in
               ${KURVILO_METAINFO} @ONLY)
install(FILES ${KURVILO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright (machine-readable) and the changelog in share/doc/<package>;
# the screenshot goes with them.
set(KURVILO_COPYRIGHT ${CMAKE_BINARY_DIR}/packaging/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${KURVILO_COPYRIGHT} @ONLY)
install(FILES ${KURVILO_COPYRIGHT} ${KURVILO_CHANGELOG} ${KURVILO_SCREENSHOT}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kurvilo)

# The manual page, in German (man/de/man1/kurvilo.1.gz) and in English for every other
# language (man/man1/kurvilo.1.gz), written from the table of calls and options that also
# gives "kurvilo --help".
if(TARGET kurvilo_manpage)
  set(man ${CMAKE_BINARY_DIR}/packaging/man)
  add_custom_command(
    OUTPUT ${man}/kurvilo.1.gz ${man}/kurvilo.en.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man}
    # The pages are written by a build of its own; a sanitizer build's leak check is for tests.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:kurvilo_manpage>
            ${PROJECT_VERSION} ${KURVILO_RELEASE_DATE} ${KURVILO_HOMEPAGE}
            ${man}/kurvilo.1 ${man}/kurvilo.en.1
    COMMAND gzip -9nf ${man}/kurvilo.1 ${man}/kurvilo.en.1
    DEPENDS kurvilo_manpage
    COMMENT "Writing the manual pages kurvilo.1 and kurvilo.en.1"
    VERBATIM)
  add_custom_target(manpages ALL DEPENDS ${man}/kurvilo.1.gz ${man}/kurvilo.en.1.gz)
  install(FILES ${man}/kurvilo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
  install(FILES ${man}/kurvilo.en.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          RENAME kurvilo.1.gz)
endif()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DKURVILO_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Removing the files of the last install"
  VERBATIM)
