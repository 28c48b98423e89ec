# The Debian package of the window program: `make package` builds
# build/<preset>/ardovance_<version>_<arch>.deb with CPack from the install
# rules. Library dependencies are read from the program by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ardovance)
set(CPACK_PACKAGE_VENDOR "Ardovance")
set(CPACK_PACKAGE_CONTACT "Ardovance maintainers <maintainers@ardovance.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of oil companies for one to six players")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ardovance is a board game of oil companies for one to six players, human or\n"
       "computer. Players place chits to found, grow and merge companies, trade their\n"
       "shares and end the game as the wealthiest.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws every text with the fonts fontconfig finds; these are the ones the
# window is checked with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
include(CPack)

# The package is built from this tree into a scratch folder, unpacked into a
# scratch root, and the program found there must start.
add_test(NAME package_installs
         COMMAND ${CMAKE_SOURCE_DIR}/tests/package/check_package.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_VERSION})
set_tests_properties(package_installs PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                                 TIMEOUT 300)
