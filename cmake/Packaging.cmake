# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by CPack from the install rules of cmake/Install.cmake:
#   make package   (a release build in build/release, the package in build/package)
# Its version is the project's (CMakeLists.txt); its dependencies are those of the shared
# libraries the program links, found by dpkg-shlibdeps (package dpkg-dev). The package has
# no maintainer scripts: the menu, the MIME database and the icon cache are brought up to
# date on install and removal by the triggers of desktop-file-utils, shared-mime-info and
# the icon theme.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvilo)
set(CPACK_PACKAGE_VENDOR "${KURVILO_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${KURVILO_MAINTAINER}") # the Maintainer field
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for function graphs and their changes")
# The extended description as dpkg wants it: the first line of the Description field is the
# summary above, then these lines (CPack indents them and writes the empty line as " .").
set(CPACK_PACKAGE_DESCRIPTION
"Kurvilo is a teaching program for function graphs in school. A pupil types a
term f(x) and draws its graph, picks one of sixteen changes (shifts,
stretches, mirrorings, |f|, f(|x|), f+h, f-h, f*h, f/h) and sets the amount
with a scroll bar. Kurvilo shows the new function g abstractly and as a
concrete term, draws it in the same coordinate system and keeps a log of
every drawn term.

The program's user interface is in German or English. Sessions are saved as
*.kurvilo files, which the desktop opens with Kurvilo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # kurvilo_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KURVILO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (file and print dialogs, context menus) in German or English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
