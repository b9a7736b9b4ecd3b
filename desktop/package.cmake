# cpack -G DEB: one package with everything `cmake --install` puts in place. Library
# dependencies are read from the programs by dpkg-shlibdeps; what they run or load
# without linking is named here.
set(TUVO_PACKAGE_MAINTAINER "" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\" (default: git's user.name and user.email)")
set(maintainer "${TUVO_PACKAGE_MAINTAINER}")
if(NOT maintainer)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(name AND email)
      set(maintainer "${name} <${email}>")
    endif()
  endif()
endif()
if(NOT maintainer)
  message(WARNING "No package maintainer: set -DTUVO_PACKAGE_MAINTAINER=\"Name <address>\" before making the .deb")
  set(maintainer "unknown maintainer <nobody@invalid>")
endif()

set(CPACK_PACKAGE_NAME tuvo)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CD-ROM disc launcher and script-driven installer")
# Lines of at most 80 characters, as the control file wants them; cpack indents them.
set(CPACK_PACKAGE_DESCRIPTION
    "tuvo identifies the disc in the CD-ROM drive by its volume label and
starts the program registered for it; setup installs programs from a
Setup.inf script. Both run on w16, a small layer giving them Windows 3.x
services on Linux. Disc images can be inserted with w16 insert, and
w16 autoplay starts tuvo when a disc appears.")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged with DESTDIR, so that the install sees the real prefix and puts the autostart
# entry under /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL, opened when a window is first shown, and libsystemd, opened by the DDE service
# (nothing links them, so shlibdeps cannot see them); a face for the dialog font
# (fontconfig finds it; nothing links it); xdg-open, which opens a product's README and
# other documents; mount for disc images as root is util-linux, always there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsystemd0, fonts-liberation2 | fonts-dejavu-core, xdg-utils")
# Disc images as an ordinary user (udisks2, else fuseiso).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fuseiso, udisks2, xfonts-100dpi")

# The files a Debian package must carry besides the install: the copyright and the
# changelog (compressed, with the maintainer filled in), the autostart entry as a conffile
# so that a user's change to it survives an upgrade, and the scripts that enable the group
# service's user units.
set(debian ${CMAKE_CURRENT_SOURCE_DIR}/debian)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${staged})
file(READ ${debian}/changelog changelog)
string(REPLACE "@TUVO_MAINTAINER@" "${maintainer}" changelog "${changelog}")
file(WRITE ${staged}/changelog "${changelog}")
add_custom_command(OUTPUT ${staged}/changelog.gz
  COMMAND gzip -9nkf ${staged}/changelog
  DEPENDS ${debian}/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${staged}/changelog.gz)
install(FILES ${debian}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tuvo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${debian}/conffiles ${debian}/postinst ${debian}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
