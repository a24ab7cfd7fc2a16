# Shared part of the mingw-w64 toolchains; the including file sets CHAPMARK_MINGW_TRIPLET,
# CMAKE_SYSTEM_PROCESSOR and CHAPMARK_WINE_NAMES (the wine loaders that run its programs).
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model gives the whole standard library (std::thread and friends); linked
# statically below, it costs no DLL.
set(CMAKE_C_COMPILER "${CHAPMARK_MINGW_TRIPLET}-gcc-posix")
set(CMAKE_CXX_COMPILER "${CHAPMARK_MINGW_TRIPLET}-g++-posix")
set(CMAKE_RC_COMPILER "${CHAPMARK_MINGW_TRIPLET}-windres")

set(CMAKE_FIND_ROOT_PATH "/usr/${CHAPMARK_MINGW_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program, the tests included, must start under wine and on a bare Windows without the
# compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The programs run under wine through a launcher made in the build tree (see wine-run.sh.in):
# a prefix of their own, the German locale and no wine diagnostics on standard error.
find_program(CHAPMARK_WINE NAMES ${CHAPMARK_WINE_NAMES} PATHS /usr/lib/wine
             DOC "The wine loader that runs the cross-built programs")
find_program(CHAPMARK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine
             DOC "The wine server that goes with CHAPMARK_WINE")
set(CHAPMARK_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
    "The wine prefix the cross-built programs run in")
if(CHAPMARK_WINE AND CHAPMARK_WINESERVER)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
endif()
