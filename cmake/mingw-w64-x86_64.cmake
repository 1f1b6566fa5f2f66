# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads), run under Wine.
# The runtime libraries are linked in, so each .exe runs without any MinGW DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HOPVALE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HOPVALE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOPVALE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HOPVALE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HOPVALE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Packages are looked for only below the roots: a prefix given on the command line (Qt for
# MinGW, say) becomes a root of its own, or its package files would be looked for inside the
# MinGW folder.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
endforeach()

# winpthread must come in statically as well: -static covers it, -static-libstdc++ alone not.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(HOPVALE_WINE wine)
if(HOPVALE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HOPVALE_WINE})
endif()
