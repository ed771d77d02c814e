# Installing on Linux and the Debian package: the game and the world author's
# tool in bin, the data under share, a desktop entry and its icon. The game's
# own arguments (DIR, --new-maze, --help) are its launcher, in the build tree
# as installed; both programs find the shipped world by the places in
# tools/maze/world_folder.h, which the layouts here and below must match.
include(GNUInstallDirs)

target_sources(vellamor PRIVATE ${CMAKE_SOURCE_DIR}/packaging/linux/launcher.cpp)
# A build tree is laid out as an install: data/ beside the programs, a link
# to the sources' own, so a build folder anywhere finds it.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR AND NOT EXISTS ${CMAKE_BINARY_DIR}/data)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data RESULT VELLAMOR_DATA_LINK SYMBOLIC)
endif()

set(VELLAMOR_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vellamor)
file(RELATIVE_PATH VELLAMOR_BIN_TO_SHARE /${CMAKE_INSTALL_BINDIR} /${VELLAMOR_SHARE_DIR})
if(NOT VELLAMOR_BIN_TO_SHARE STREQUAL "../share/vellamor")
  message(WARNING "the programs look for their data in ../share/vellamor, not "
    "${VELLAMOR_BIN_TO_SHARE}: keep the default bin and share folders")
endif()

install(TARGETS vellamor vellamor-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
