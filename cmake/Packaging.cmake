# The Debian package: `cpack -G DEB` in the build folder after building (a RelWithDebInfo build
# gives the debug symbols something to keep). The programs go in hopvale_*.deb stripped, their
# debug symbols in hopvale-dbgsym_*.ddeb; .ci/package_lint.sh builds and checks both.
set(CPACK_PACKAGE_NAME hopvale)
set(CPACK_PACKAGE_VENDOR "Hopvale")
set(CPACK_PACKAGE_CONTACT "Hopvale maintainers <maintainers@hopvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Water calculator for all-grain home brewers")
# Debian shows the description as it is: lines of at most 80 columns (CPack keeps the breaks).
set(CPACK_PACKAGE_DESCRIPTION
    "Hopvale works back from the packaged batch to the water a brew day needs: the
volume before each stage of loss, the wort into the boiler, the total, mash and
sparge water, and the strike water temperature. The results follow every
keystroke, with the digits of the legacy 6-byte real the calculator has always
used. The package also holds hopvale-calc, the same calculation on the command
line and in batches.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)  # GPL-3.0-or-later
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hopvale.invalid/")
# CPack splits the debug symbols off the unstripped programs, then strips them; the script mends
# the .ddeb it writes.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/RepairDbgsym.cmake)
# Whatever the packager's umask, folders in the package are 0755.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Shared libraries found by dpkg-shlibdeps (libqt6widgets6 among them, with the version its
# symbols need), plus what Qt loads at run time: the X11 platform plugin and at least one font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation | fonts-dejavu-core")
# The same time stamps in every build of one commit (see Reproducible.cmake): CPack and the
# dpkg-deb it and the .ddeb repair run take them from the environment.
if(HOPVALE_SOURCE_DATE_EPOCH)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_project_config.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
       "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
       "  set(ENV{SOURCE_DATE_EPOCH} ${HOPVALE_SOURCE_DATE_EPOCH})\n"
       "endif()\n")
endif()

# The changelog and the AppStream releases are written by hand: their latest entries must be
# this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^hopvale \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/ui/resources/invalid.hopvale.Hopvale.metainfo.xml latest
     REGEX "<release " LIMIT_COUNT 1)
if(NOT latest MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metainfo's latest release is not version ${PROJECT_VERSION}")
endif()

# The copyright file (machine-readable) and the changelog, where Debian looks for them.
if(UNIX AND NOT APPLE)
  find_program(HOPVALE_GZIP gzip REQUIRED)
  set(HOPVALE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/hopvale)
  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
  add_custom_command(
    OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
    COMMAND ${HOPVALE_GZIP} -9nf ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz
          DESTINATION ${HOPVALE_DOC_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian/hopvale
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)
endif()

include(CPack)
