# Cross build for 32-bit Windows with mingw-w64. Its programs run under a wine with 32-bit
# support (the wine32 package); without one the build works and the tests cannot run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CHAPMARK_MINGW_TRIPLET i686-w64-mingw32)
set(CHAPMARK_WINE_NAMES wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
