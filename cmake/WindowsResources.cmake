# The resources every Windows program of the project carries: the icon, the version information
# (windows_program.rc.in), whose copyright line is that of debian/copyright, and the manifest
# (windows_program.manifest.in).
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/copyright hopvale_copyright REGEX "^Copyright: "
     LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: *" "Copyright (C) " HOPVALE_LEGAL_COPYRIGHT
                     "${hopvale_copyright}")
if(NOT HOPVALE_LEGAL_COPYRIGHT MATCHES "^Copyright \\(C\\) [0-9]")
  message(FATAL_ERROR "debian/copyright: no copyright line with years: '${hopvale_copyright}'")
endif()

# Gives the executable target the project's icon and its version information, with description
# as its FileDescription. On Windows only.
function(hopvale_windows_resources target description)
  set(HOPVALE_RC_NAME ${target})
  set(HOPVALE_RC_DESCRIPTION "${description}")
  set(HOPVALE_ICO_FILE ${PROJECT_SOURCE_DIR}/ui/resources/icons/hopvale.ico)
  set(HOPVALE_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.manifest.in ${HOPVALE_MANIFEST_FILE}
                 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  # windres does not know the manifest is a dependency of the resources.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS ${HOPVALE_MANIFEST_FILE})
endfunction()
