# Manual pages of hopvale and hopvale-calc, section 1: made at build time by help2man from each
# program's --help and --version, with the extra sections in docs/man/<program>.h2m, and
# compressed as Debian wants them. Skipped without help2man, where the built programs cannot run
# (cross builds), and in sanitizer builds, which are never installed.
if(CMAKE_CROSSCOMPILING OR NOT UNIX OR APPLE OR HOPVALE_SANITIZE)
  return()
endif()
find_program(HOPVALE_HELP2MAN help2man)
find_program(HOPVALE_GZIP gzip)
if(NOT HOPVALE_HELP2MAN OR NOT HOPVALE_GZIP)
  message(STATUS "help2man or gzip not found: no manual pages")
  return()
endif()

# Only the pages' own folder: file() runs at configure time, before any generator expression has
# a value, and a relative path there is taken from the source folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
# Both programs' copyright notice, one line a line (help2man would run them into a paragraph).
set(copyright ${PROJECT_SOURCE_DIR}/docs/man/copyright.h2m)
set(HOPVALE_MAN_PAGES)
foreach(program hopvale hopvale-calc)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(extra ${PROJECT_SOURCE_DIR}/docs/man/${program}.h2m)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${HOPVALE_HELP2MAN} --no-info --section=1 --include=${extra}
            --include=${copyright} --output=${page}
            $<TARGET_FILE:${program}>
    COMMAND ${HOPVALE_GZIP} -9nf ${page}
    DEPENDS ${program} ${extra} ${copyright}
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND HOPVALE_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${HOPVALE_MAN_PAGES})
install(FILES ${HOPVALE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(HOPVALE_BUILD_TESTS AND TARGET hopvale AND TARGET hopvale-calc)
  add_test(NAME man_pages COMMAND ${PROJECT_SOURCE_DIR}/tests/man/man_pages_test.sh
                                  ${PROJECT_BINARY_DIR}/man $<TARGET_FILE:hopvale>
                                  $<TARGET_FILE:hopvale-calc>)
  set_tests_properties(man_pages PROPERTIES SKIP_RETURN_CODE 77)
endif()
