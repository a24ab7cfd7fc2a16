# Cross build for 64-bit Windows with mingw-w64; its programs run under wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CHAPMARK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CHAPMARK_WINE_NAMES wine64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
