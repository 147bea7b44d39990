# cpack -G DEB in the build folder: a Debian package of what cmake --install
# puts in place, under /usr. dpkg-shlibdeps gives the libraries the programs
# load; the terminal descriptions ncurses reads come from ncurses-base, as
# the ncurses library itself is linked in where its archive exists.
set(ZELTIK_PACKAGE_MAINTAINER "ZELTIK maintainers <maintainers@zeltik.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeltik)
set(CPACK_PACKAGE_VERSION ${ZELTIK_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZELTIK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZELTIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "full-screen menu shell for an 80x25 text terminal
ZELTIK shows menu pages of ten choices on an 80x25 screen and runs the
commands of the one chosen, then comes back: through its start batch MENU,
at once, or in a sub-menu. It has a menu editor, settings screens with
passwords and colours, context help, a utilities panel and a screen
blanker. zkcfg, zkmenu, zkhelp and zkscreen make its files from readable
texts and write them back as text; zkcmd runs its batch files.")
# The programs go in without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-base")
include(CPack)
