# Installing on Linux and the Debian package: the game under libexec with a
# launcher in bin that starts it beside its data, the world author's tool, the
# data under share, a desktop entry and its icon.
include(GNUInstallDirs)

set(VELLAMOR_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vellamor)
set(VELLAMOR_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vellamor)
# Relative, so an installed tree still works after it is moved.
file(RELATIVE_PATH VELLAMOR_BIN_TO_SHARE /${CMAKE_INSTALL_BINDIR} /${VELLAMOR_SHARE_DIR})
file(RELATIVE_PATH VELLAMOR_BIN_TO_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${VELLAMOR_LIBEXEC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/vellamor-launcher.sh.in
               ${CMAKE_BINARY_DIR}/packaging/vellamor @ONLY)

install(TARGETS vellamor RUNTIME DESTINATION ${VELLAMOR_LIBEXEC_DIR})
install(TARGETS vellamor-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/vellamor DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data DESTINATION ${VELLAMOR_SHARE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/vellamor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/vellamor.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellamor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellamor)
set(CPACK_PACKAGE_VENDOR "Vellamor developers")
set(CPACK_PACKAGE_CONTACT "Vellamor developers <vellamor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person walk through a textured 3-D maze")
set(CPACK_PACKAGE_DESCRIPTION "Walk, turn, look, jump and climb low steps through a maze of textured
triangles until you stand on the finish tile. Includes vellamor-tool, the
world author's command line: check a world, map it, render a view.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vellamor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries found by dpkg-shlibdeps; the software renderer and the font the
# frame-rate text asks for ("Courier New", met by Liberation Mono) are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-liberation")
include(CPack)
