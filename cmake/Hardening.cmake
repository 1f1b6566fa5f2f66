# Debian's hardening flags (dpkg-buildflags' hardening=+all set) in optimised builds on ELF
# platforms: fortified libc calls, stack protector, stack clash protection, control-flow
# protection on x86, position-independent executables and a read-only relocation table bound
# at start. Sanitizer and fuzz builds instrument differently and go without.
option(HOPVALE_HARDEN "Build optimised ELF programs with Debian's hardening flags" ON)

set(hopvale_optimised_types Release RelWithDebInfo MinSizeRel)
if(NOT HOPVALE_HARDEN
   OR NOT CMAKE_BUILD_TYPE IN_LIST hopvale_optimised_types
   OR HOPVALE_SANITIZE
   OR HOPVALE_BUILD_FUZZ
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   OR NOT UNIX
   OR APPLE)
  return()
endif()

# Undefined first: some compilers define their own level already.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                    -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
  add_compile_options(-fcf-protection)
endif()
# Qt's targets compile with -fPIC already (Qt is built with reduced relocations, which rules
# out -fPIE), so only the link is asked for a position-independent executable.
add_link_options(-Wl,-z,relro,-z,now "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
