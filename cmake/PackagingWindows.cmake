# The Windows installer: `cpack -G NSIS` in a Windows build folder makes
# hopvale-<version>-win64.exe, which installs the programs under Program Files with a Start menu
# entry and an uninstaller. The brewer's settings (HKEY_CURRENT_USER\Software\Vantrel\Hopvale)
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
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/ui/resources/icons/hopvale.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/ui/resources/icons/hopvale.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\hopvale.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Start menu: Hopvale (bin\hopvale.exe); CPack adds the uninstaller beside it.
set(CPACK_PACKAGE_EXECUTABLES "hopvale" "Hopvale")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY "bin")
# A 64-bit installer, like the program: a 32-bit one needs the WOW64 layer, which a 64-bit-only
# Wine lacks. The uninstaller's first page tells where the brewer's settings stay, and how to
# remove them too, one line each; its log says it again. CPack writes these texts into its
# configuration unescaped, so four backslashes here make one in the NSIS script, and quotes in
# it are single ones.
set(HOPVALE_SETTINGS_KEPT
    "Your inputs stay in the registry under HKEY_CURRENT_USER\\\\Software\\\\Vantrel\\\\Hopvale."
    "To remove them as well, run in a Command Prompt:"
    "reg delete HKCU\\\\Software\\\\Vantrel\\\\Hopvale /f")
list(JOIN HOPVALE_SETTINGS_KEPT "$\\\\r$\\\\n" hopvale_settings_page)
list(TRANSFORM HOPVALE_SETTINGS_KEPT PREPEND "\n  DetailPrint '")
list(TRANSFORM HOPVALE_SETTINGS_KEPT APPEND "'")
list(JOIN HOPVALE_SETTINGS_KEPT "" hopvale_settings_log)
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !define MUI_UNCONFIRMPAGE_TEXT_TOP '${hopvale_settings_page}'")
# The programs without their symbols: a quarter of the size.
set(CPACK_STRIP_FILES ON)
# The licences beside the programs, each with a link in the Start menu folder: Hopvale's own
# (GPL-3.0-or-later) and the notices of everything linked statically into the programs (Qt and
# the libraries it bundles, the MinGW-w64 and GCC runtimes), from scripts/make-windows-notices.py.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/third-party-notices.txt DESTINATION .)
set(CPACK_NSIS_MENU_LINKS "LICENSE.txt" "Licence" "third-party-notices.txt"
                          "Third-party notices")
# The installer's key lies under Software\Hopvale (the vendor's key), which CPack creates but
# leaves behind empty: both go (CPack finds the Start menu folder to remove from its uninstall
# entry, not from this key).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\Hopvale\\\\Hopvale Installer'
  DeleteRegKey /ifempty SHCTX 'Software\\\\Hopvale'${hopvale_settings_log}")

include(CPack)
