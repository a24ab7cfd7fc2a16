# No distribution ships GoogleTest built for a cross target such as mingw-w64, so a cross
# build compiles it from the sources that Debian's googletest package installs. It provides
# the same GTest:: targets as find_package(GTest).
set(CHAPMARK_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
    "The GoogleTest sources that cross builds compile")

function(chapmark_add_googletest_from_source)
  if(NOT EXISTS "${CHAPMARK_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${CHAPMARK_GOOGLETEST_SOURCE_DIR} "
                        "(install the googletest package or set CHAPMARK_GOOGLETEST_SOURCE_DIR)")
  endif()
  # Set in this function's scope only: GoogleTest is not ours to install, and its own
  # warnings are not ours to fix.
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK ON)
  set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
  add_subdirectory("${CHAPMARK_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest"
                   EXCLUDE_FROM_ALL SYSTEM)
endfunction()

chapmark_add_googletest_from_source()
