# Installing like a desktop application.
#
#   cmake --install <build> --prefix <prefix>   the program in <prefix>/bin, its read-only data
#                                               (sounds, exercise, skins, site, symbol tables) in
#                                               <prefix>/share/sonorith, the launcher, icons and
#                                               AppStream metainfo where desktops look for them
#   cpack -G DEB --config <build>/CPackConfig.cmake   a .deb of the same files (prefix /usr)
#
# The program finds its data as ../share/sonorith from its own folder, and keeps each
# learner's files in $XDG_DATA_HOME/Sonorith (src/app/installation.h).
# The icons come from cmake/Icons.cmake.

# ---- install rules ----------------------------------------------------------------------
# Fixed folder names: the program looks for exactly bin/ and share/sonorith/.
install(TARGETS sonorith RUNTIME DESTINATION bin)
# The generated demo content (not the laid-out build folder, which holds what learners
# created while trying the program), without the generator's bookkeeping.
install(DIRECTORY ${SONORITH_DEMO_STAGE}/ DESTINATION share/sonorith
        REGEX "/\\.[^/]*$" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/site/ DESTINATION share/sonorith/site)
install(FILES ${SONORITH_DESKTOP_SOURCES}/${SONORITH_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${SONORITH_DESKTOP_SOURCES}/${SONORITH_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SONORITH_DESKTOP_SOURCES}/sonorith.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS SONORITH_ICON_SIZES)
  install(FILES ${SONORITH_ICON_DIR}/${size}x${size}/sonorith.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# ---- the Debian package -------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonorith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sonorith team")
set(CPACK_PACKAGE_CONTACT "The Sonorith team <sonorith@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tutor of English pronunciation")
set(CPACK_PACKAGE_DESCRIPTION
    "Sonorith teaches the pronunciation of English to learners of English as a second\n"
    "language: letters, vowel and consonant sounds and spelling rules with tips, word lists\n"
    "whose sound-spelling letters are coloured, model recordings, a learning list scheduled\n"
    "for review, notes on mistakes and a voice recorder.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # sonorith_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries are found by dpkg-shlibdeps; what the program loads or starts by
# other means is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, wordnet-base, xdg-utils, dict-freedict-eng-spa | dict-freedict-eng-fra | dict-freedict-eng-deu")
# A .deb only: the packaging must not try to build anything else.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
