# The install rules of both programs and the Debian package made from them:
# `make package` builds build/<preset>/ardovance_<version>-1_<arch>.deb with
# CPack. Library dependencies are read from the programs by dpkg-shlibdeps.
include(GNUInstallDirs)

# A game's programs live in /usr/games on Debian, and so under any prefix.
set(ARDOVANCE_INSTALL_GAMESDIR games CACHE STRING "Folder of the programs, under the prefix")
# The table server too, when it is built.
set(ardovance_programs ardovance ardovance-cli)
if(TARGET ardovance-server)
  list(APPEND ardovance_programs ardovance-server)
endif()
install(TARGETS ${ardovance_programs} RUNTIME DESTINATION ${ARDOVANCE_INSTALL_GAMESDIR})
# An installed build is stripped with plain `strip`; like Debian's own tools,
# also drop the compiler's .comment section, which nothing reads.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${ardovance_programs})
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ARDOVANCE_INSTALL_GAMESDIR}/\${program}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
# Every symbol is bound at start, so the loader can make the global offset
# table read-only (full RELRO).
foreach(program ${ardovance_programs})
  target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()

set(ardovance_pkg ${PROJECT_SOURCE_DIR}/resources/package)
set(ardovance_pkg_out ${PROJECT_BINARY_DIR}/package)
set(ardovance_docdir ${CMAKE_INSTALL_DATADIR}/doc/ardovance)

install(FILES ${PROJECT_SOURCE_DIR}/resources/ardovance.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The saved game's type; shared-mime-info's trigger builds it into the
# desktop's database when the package is installed.
install(FILES ${ardovance_pkg}/ardovance-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ardovance.xml)
install(FILES ${ardovance_pkg}/io.github.ardovance.Ardovance.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The pictures the metainfo shows, made by scripts/appstream-screenshots.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/screenshots/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ardovance/screenshots FILES_MATCHING
        PATTERN "*.png")
install(FILES ${ardovance_pkg}/copyright DESTINATION ${ardovance_docdir})
install(FILES ${ardovance_pkg}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ardovance)

# Manual pages and the changelog are installed compressed, as Debian keeps
# them: gzip -9 with no name or time stamp, so a rebuild gives the same bytes.
find_program(ARDOVANCE_GZIP gzip REQUIRED)
set(ardovance_compressed)
set(ardovance_compressed_files)
foreach(page ${ardovance_programs})
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.6.in ${ardovance_pkg_out}/${page}.6
                 @ONLY)
  list(APPEND ardovance_compressed ${ardovance_pkg_out}/${page}.6)
endforeach()
configure_file(${ardovance_pkg}/changelog.Debian ${ardovance_pkg_out}/changelog.Debian
               COPYONLY)
list(APPEND ardovance_compressed ${ardovance_pkg_out}/changelog.Debian)
foreach(file ${ardovance_compressed})
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${ARDOVANCE_GZIP} -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND ardovance_compressed_files ${file}.gz)
endforeach()
add_custom_target(ardovance_package_files ALL DEPENDS ${ardovance_compressed_files})
list(TRANSFORM ardovance_programs PREPEND ${ardovance_pkg_out}/ OUTPUT_VARIABLE ardovance_pages)
list(TRANSFORM ardovance_pages APPEND .6.gz)
install(FILES ${ardovance_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET ardovance-server)
  # The server's protocol, for those who write a client of their own.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/protocol.md DESTINATION ${ardovance_docdir})
endif()
install(FILES ${ardovance_pkg_out}/changelog.Debian.gz DESTINATION ${ardovance_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ardovance)
set(CPACK_PACKAGE_VENDOR "Ardovance")
set(CPACK_PACKAGE_CONTACT "Ardovance maintainers <maintainers@ardovance.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of oil companies for one to six players")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ardovance is a board game of oil companies for one to six players, human or\n"
       "computer. Players place chits to found, grow and merge companies, trade their\n"
       "shares and end the game as the wealthiest.\n"
       "\n"
       "The package holds the game's window; ardovance-cli, a command-line tool\n"
       "that plays, replays and prints saved games and runs tournaments of computer\n"
       "players; and ardovance-server, which hosts tables for players who join over\n"
       "the network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the build, the package's folders are rwxr-xr-x.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision; resources/package/changelog.Debian names the same.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws every text with the fonts fontconfig finds; these are the ones the
# window is checked with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
include(CPack)

# A sanitizer build is never packaged: its programs need the sanitizers'
# run-time libraries, and the package's checks are those of a release build.
if(NOT ARDOVANCE_SANITIZE)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/package ${PROJECT_BINARY_DIR}/tests/package)
endif()
