# What `cmake --install` puts under the prefix: the program, its content, the
# menu entry, the icons, the software centre's metadata and the manual page.
include(GNUInstallDirs)
set(PLATTERY_VERSION 1.0.0)
set(PLATTERY_APP_ID org.plattery.Plattery)
# The project has no public address of its own yet; a packager sets it, and
# the software centre's screenshots are the README's, under it.
set(PLATTERY_HOMEPAGE "https://plattery.example.org" CACHE STRING
    "Home page named in the software centre's metadata")

install(TARGETS plattery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plattery)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${PLATTERY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${PLATTERY_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PLATTERY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PLATTERY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/plattery.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
