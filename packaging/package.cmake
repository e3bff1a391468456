# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place beside the programs, and the Debian
# package that `make package` builds from the same install (CPack, DEB).
# Included from the top CMakeLists.txt after every program's target exists.

install(FILES doc/rz5270.1 doc/rz5270-sim.1 doc/rz5270-cli.1 DESTINATION share/man/man1)
# The changelog names the version being packaged.
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES README.md packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog
        DESTINATION share/doc/rz5270)

# rz5270-cli's shell completion.
install(FILES completion/rz5270-cli.bash DESTINATION share/bash-completion/completions
        RENAME rz5270-cli)
install(FILES completion/_rz5270-cli DESTINATION share/zsh/vendor-completions)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rz5270)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "RZ-5270 maintainers <maintainers@users.noreply.c-seed-1eaea263.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "clone memory editor for the SB-R40 marine VHF transceiver")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # rz5270_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Reads, edits and writes a radio's channels and settings over its clone cable.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/compress_documents.cmake)
include(CPack)
