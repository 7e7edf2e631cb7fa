# cmake --install: the game under a prefix as a desktop expects it, and CPack's .deb of the same
# tree (scripts/package). The layout is fixed, not taken from GNUInstallDirs, because the
# executable finds its assets by it: <prefix>/bin/flak reads <prefix>/share/flak/assets.
set(desktop "${PROJECT_SOURCE_DIR}/desktop")
set(FLAK_APP_ID org.flak.Flak)

install(TARGETS flak RUNTIME DESTINATION bin)
install(DIRECTORY "${FLAK_ASSETS_OUT}/" DESTINATION share/flak/assets)
install(FILES "${desktop}/${FLAK_APP_ID}.desktop" DESTINATION share/applications)
configure_file("${desktop}/${FLAK_APP_ID}.metainfo.xml" "${PROJECT_BINARY_DIR}/${FLAK_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${FLAK_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
configure_file("${desktop}/flak.6" "${PROJECT_BINARY_DIR}/flak.6" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/flak.6" DESTINATION share/man/man6)
foreach(size 16 32 48 64 128 256 512)
  install(FILES "${FLAK_ICONS_OUT}/flak-${size}.png" DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME flak.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flak)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D anti-aircraft shooter for the desktop, all text in Chinese")
set(CPACK_PACKAGE_CONTACT "Flak developers <flak@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links come from dpkg-shlibdeps; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}/package")
include(CPack)
