# The Debian package is built by debian/ (dpkg-buildpackage); the Windows installer by CPack
# (cmake/PackagingWindows.cmake). Both take their version from this project: the changelog and
# the AppStream releases are written by hand, so their latest entries must be this version, the
# changelog's with a Debian revision (1.1.0-1).
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog latest LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT latest MATCHES "^hopvale \\(${version_pattern}-[0-9A-Za-z.+~]+\\) ")
  message(FATAL_ERROR "debian/changelog: the latest entry is not version ${PROJECT_VERSION} "
                      "with a Debian revision: ${latest}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/ui/resources/invalid.hopvale.Hopvale.metainfo.xml latest
     REGEX "<release " LIMIT_COUNT 1)
if(NOT latest MATCHES "version=\"${version_pattern}\"")
  message(FATAL_ERROR "the metainfo's latest release is not version ${PROJECT_VERSION}")
endif()
