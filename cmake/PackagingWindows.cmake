# The Windows installer: `cpack -G NSIS` in a Windows build folder makes
# hopvale-<version>-win64.exe, which installs the programs for all users (Program Files) or for
# the brewer alone, with a Start menu entry and an uninstaller. The brewer's settings (HKEY_CURRENT_USER\Software\Vantrel\Hopvale)
# are the program's, not the installer's: uninstalling leaves them.
set(CPACK_PACKAGE_NAME hopvale)
set(CPACK_PACKAGE_VENDOR "Hopvale")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)  # GPL-3.0-or-later
set(CPACK_GENERATOR NSIS)
set(CPACK_NSIS_PACKAGE_NAME "Hopvale")
set(CPACK_NSIS_DISPLAY_NAME "Hopvale")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Hopvale")
# The installer's own key (install folder, for the uninstaller): never the settings' key.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Hopvale Installer")
# The installer is written from packaging/windows/NSIS.template.in, which CPack takes in place
# of its own template when it finds one on the module path: per-user or all-users installs, the
# PATH option, upgrades and refused downgrades, the whole Add/Remove entry (see the template).
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/ui/resources/icons/hopvale.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/ui/resources/icons/hopvale.ico")
# The Add/Remove entry's links: the project's homepage, as the Debian package names it.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control hopvale_homepage REGEX "^Homepage: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Homepage: *" "" hopvale_homepage "${hopvale_homepage}")
set(CPACK_NSIS_URL_INFO_ABOUT "${hopvale_homepage}")
set(CPACK_NSIS_HELP_LINK "${hopvale_homepage}")
set(CPACK_HOPVALE_VERSION4 "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(CPACK_HOPVALE_COPYRIGHT "${HOPVALE_LEGAL_COPYRIGHT}")
set(CPACK_HOPVALE_SETTINGS_KEY "Software\\\\Vantrel\\\\Hopvale")
# The uninstaller's first page tells where the brewer's settings stay, and how to remove them
# too, the command on a line of its own; its log says it again. CPack writes these texts into its
# configuration unescaped, so four backslashes here make one in the NSIS script, and quotes in
# it are single ones.
set(HOPVALE_SETTINGS_KEPT
    "Your inputs stay in the registry under HKEY_CURRENT_USER\\\\Software\\\\Vantrel\\\\Hopvale."
    "To remove them as well, run in a Command Prompt:"
    "reg delete HKCU\\\\Software\\\\Vantrel\\\\Hopvale /f")
list(JOIN HOPVALE_SETTINGS_KEPT "$\\\\r$\\\\n$\\\\r$\\\\n" hopvale_settings_page)
set(CPACK_HOPVALE_SETTINGS_PAGE
    "Setup removes Hopvale ${PROJECT_VERSION} from this computer.$\\\\r$\\\\n$\\\\r$\\\\n${hopvale_settings_page}")
list(TRANSFORM HOPVALE_SETTINGS_KEPT PREPEND "  DetailPrint '")
list(TRANSFORM HOPVALE_SETTINGS_KEPT APPEND "'")
list(JOIN HOPVALE_SETTINGS_KEPT "\n" CPACK_HOPVALE_SETTINGS_LOG)
# No strip by CPack: binutils' strip gives a program the time it runs as its time stamp. The
# programs are stripped as they are installed, with the commit's time (Reproducible.cmake), so
# two builds of one commit give the same installer.
set(CPACK_STRIP_FILES OFF)
foreach(program bin/hopvale.exe bin/hopvale-calc.exe)
  install(CODE "
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\")
    if(EXISTS \"\${program}\")
      execute_process(COMMAND \${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HOPVALE_SOURCE_DATE_EPOCH}
                              ${CMAKE_STRIP} --strip-all \"\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
# The licences beside the programs, each with a link in the Start menu folder (the template
# makes them): Hopvale's own (GPL-3.0-or-later) and the notices of everything linked statically
# into the programs (Qt and the libraries it bundles, the MinGW-w64 and GCC runtimes), from
# scripts/make-windows-notices.py.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/third-party-notices.txt DESTINATION .)

# Each program's link map: which archive members went into it, read by
# scripts/check-windows-notices.py to hold the notices against what is linked.
foreach(program hopvale hopvale-calc)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE -Wl,-Map=$<TARGET_FILE:${program}>.map)
  endif()
endforeach()

# The corresponding source that the notices' offer names, made beside the installer: the
# project's source of the commit the programs are built from, as git gives it (its time stamps
# the commit's, so the same bytes every time). Without git and a checkout there is none, and the
# installer is not to be distributed from such a build.
find_package(Git QUIET)
find_program(HOPVALE_XZ xz)
set(HOPVALE_SOURCE_ARCHIVE ${PROJECT_BINARY_DIR}/hopvale-${PROJECT_VERSION}-source.tar.xz)
if(Git_FOUND AND HOPVALE_XZ AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  add_custom_target(
    source_archive ALL
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} -c "tar.tar.xz.command=${HOPVALE_XZ} -6 -T1 -c"
            archive --format=tar.xz --prefix=hopvale-${PROJECT_VERSION}/
            --output=${HOPVALE_SOURCE_ARCHIVE} HEAD
    BYPRODUCTS ${HOPVALE_SOURCE_ARCHIVE}
    COMMENT "Source archive hopvale-${PROJECT_VERSION}-source.tar.xz (the last commit)"
    VERBATIM)
else()
  message(STATUS "No git checkout or no xz: no source archive for the installer's offer")
endif()

include(CPack)
