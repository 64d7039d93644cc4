# Installing the game under any prefix, and packing it as a Debian package (cpack -G DEB):
#   <prefix>/bin/pouch-parlor                         the program
#   <prefix>/share/pouch-parlor/assets/               its pictures, fonts, sounds and catalog
#   <prefix>/share/applications/pouch-parlor.desktop  its desktop entry, with the icon
#   <prefix>/share/icons/hicolor/256x256/apps/pouch-parlor.png
#   <prefix>/share/man/man6/pouch-parlor.6            its man page, made from --help at build time
# The program finds its assets relative to itself (PP_INSTALLED_ASSETS, set in src/), so the tree
# works wherever it is put.
include(GNUInstallDirs)

set(PP_MAN_PAGE ${CMAKE_BINARY_DIR}/man/pouch-parlor.6)
add_custom_command(
  OUTPUT ${PP_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:pouch-parlor> -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${PP_MAN_PAGE} -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
  DEPENDS pouch-parlor ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
  COMMENT "Writing the man page from --help")
add_custom_target(pp_man_page ALL DEPENDS ${PP_MAN_PAGE})

install(TARGETS pouch-parlor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pouch-parlor/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/pouch-parlor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/assets/art/app_icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME pouch-parlor.png)
install(FILES ${PP_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The font goes with the game, and its licence with it.
if(EXISTS /usr/share/doc/fonts-comic-neue/copyright)
  install(FILES /usr/share/doc/fonts-comic-neue/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pouch-parlor
          RENAME copyright-comic-neue)
endif()

set(PP_PACKAGE_MAINTAINER "Pouch Parlor developers <dev@pouch-parlor.invalid>"
    CACHE STRING "The maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pouch-parlor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Make, decorate and sell little pouches")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the libraries' packages, found by dpkg-shlibdeps
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A casual game: melt material into a pouch on the making line, clean and decorate it in\nthe workshop, and sell it to the customers of your shop or win it against a rival.")
include(CPack)
