# The Debian package: `cpack -G DEB` in the build folder after building.
set(CPACK_PACKAGE_NAME hopvale)
set(CPACK_PACKAGE_VENDOR "Hopvale")
set(CPACK_PACKAGE_CONTACT "Hopvale maintainers <maintainers@hopvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Water calculator for all-grain home brewers")
set(CPACK_PACKAGE_DESCRIPTION
    "Hopvale works back from the packaged batch to the water a brew day needs: the volume \
before each stage of loss, mash and sparge water, and the strike water temperature.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hopvale.invalid/")
# Shared libraries found by dpkg-shlibdeps, plus what Qt loads at run time: the X11 platform
# plugin and at least one font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.2), qt6-qpa-plugins, fonts-liberation | fonts-dejavu-core")
include(CPack)
