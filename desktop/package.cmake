# cpack -G DEB: one package with everything `cmake --install` puts in place. Library
# dependencies are read from the programs by dpkg-shlibdeps; what they run or load
# without linking is named here.
set(CPACK_PACKAGE_NAME tuvo)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CD-ROM disc launcher and script-driven installer")
set(CPACK_PACKAGE_DESCRIPTION
    "tuvo identifies the disc in the CD-ROM drive by its volume label and starts the program
registered for it; setup installs programs from a Setup.inf script. Both run on w16, a small
layer giving them Windows 3.x services on Linux. Disc images can be inserted with w16
insert, and w16 autoplay starts tuvo when a disc appears.")
set(CPACK_PACKAGE_CONTACT "Tuvo developers <tuvo@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged with DESTDIR, so that the install sees the real prefix and puts the autostart
# entry under /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL, opened when a window is first shown, and libsystemd, opened by the DDE service
# (nothing links them, so shlibdeps cannot see them); a face for the dialog font
# (fontconfig finds it; nothing links it); mount for disc images as root is util-linux,
# always there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsystemd0, fonts-liberation2 | fonts-dejavu-core")
# Disc images as an ordinary user (udisks2, else fuseiso), documents opened with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fuseiso, udisks2, xdg-utils")
include(CPack)
