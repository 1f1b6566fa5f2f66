# Builds that give the same bytes from the same commit wherever they are made: the source and
# build folders left out of debug information and __FILE__, and one time stamp for whatever
# records one (Qt's resource compiler, help2man, CPack's archives, dpkg-deb), taken from
# SOURCE_DATE_EPOCH when the builder sets it, else from the last commit.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The last matching map wins, so the build folder's comes second (it may lie in the source).
  # No trailing slash: the build folder itself is the compilation folder recorded.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# A Windows program's header holds the time it was linked: none at all (0) instead. The installed
# copies get the commit's time when they are stripped (PackagingWindows.cmake).
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

set(HOPVALE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(HOPVALE_SOURCE_DATE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE HOPVALE_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT HOPVALE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No SOURCE_DATE_EPOCH and no commit: build times go into the resources")
  set(HOPVALE_SOURCE_DATE_EPOCH "")
  return()
endif()
# Every custom command (rcc, help2man, ...) runs with it; CPack reads it from its own config.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HOPVALE_SOURCE_DATE_EPOCH}")
