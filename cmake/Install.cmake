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

# The AppStream metainfo carries the version and the release date of CMakeLists.txt and the
# size of the screenshot that the package ships beside it. Software centres need the
# screenshot at a web address, KURVILO_SCREENSHOT_URL.
set(KURVILO_HOMEPAGE "https://github.com/kurvilo/kurvilo")
set(KURVILO_DEVELOPER "Kurvilo developers")
set(KURVILO_MAINTAINER "Kurvilo maintainers <maintainers@users.noreply.c-seed-b6a542f9.example>")
set(KURVILO_SCREENSHOT ${PROJECT_SOURCE_DIR}/packaging/screenshot.png)
set(KURVILO_SCREENSHOT_URL
    "https://raw.githubusercontent.com/kurvilo/kurvilo/main/packaging/screenshot.png")
file(READ ${KURVILO_SCREENSHOT} png_size OFFSET 16 LIMIT 8 HEX) # the IHDR's width and height
string(SUBSTRING "${png_size}" 0 8 png_width)
string(SUBSTRING "${png_size}" 8 8 png_height)
math(EXPR KURVILO_SCREENSHOT_WIDTH "0x${png_width}")
math(EXPR KURVILO_SCREENSHOT_HEIGHT "0x${png_height}")
set(KURVILO_METAINFO ${CMAKE_BINARY_DIR}/packaging/${KURVILO_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KURVILO_APP_ID}.metainfo.xml.in
               ${KURVILO_METAINFO} @ONLY)
install(FILES ${KURVILO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright and a changelog (gzip -9n) in share/doc/<package>; the
# screenshot goes with them. The changelog's one entry is this version on its release day,
# written as RFC 2822 wants it (the weekday by Zeller's rule).
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _
       "${KURVILO_RELEASE_DATE}")
if(NOT CMAKE_MATCH_0)
  message(FATAL_ERROR "KURVILO_RELEASE_DATE must be YYYY-MM-DD, not '${KURVILO_RELEASE_DATE}'")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "1${CMAKE_MATCH_2} - 100")
math(EXPR day "1${CMAKE_MATCH_3} - 100")
set(zyear ${year})
set(zmonth ${month})
if(month LESS 3)
  math(EXPR zyear "${year} - 1")
  math(EXPR zmonth "${month} + 12")
endif()
math(EXPR weekday "(${day} + 13 * (${zmonth} + 1) / 5 + ${zyear} + ${zyear} / 4
                   - ${zyear} / 100 + ${zyear} / 400) % 7")
set(weekday_names Sat Sun Mon Tue Wed Thu Fri)
list(GET weekday_names ${weekday} weekday_name)
math(EXPR month_index "${month} - 1")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${month_index} month_name)
set(KURVILO_RELEASE_DATE_RFC2822
    "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000")
set(KURVILO_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${KURVILO_CHANGELOG} @ONLY)
execute_process(COMMAND gzip -9n -c ${KURVILO_CHANGELOG}
                OUTPUT_FILE ${KURVILO_CHANGELOG}.gz
                RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "gzip of ${KURVILO_CHANGELOG} failed: ${gzip_result}")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${KURVILO_CHANGELOG}.gz
              ${KURVILO_SCREENSHOT}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kurvilo)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DKURVILO_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Removing the files of the last install"
  VERBATIM)
