# nlohmann-json, the JSON parser: header-only, from Debian's nlohmann-json3-dev in every build.
# A build for the build host takes it through the package's CMake files. A cross build must not
# search the host's /usr/include, where the host's C library headers would stand before the
# target's, so it gets a folder of the build tree holding the package's nlohmann headers alone,
# copied from where the package puts them: the same headers, the same version, for both.
set(CHAPMARK_NLOHMANN_JSON_LEAST_VERSION 3.11)

if(NOT CMAKE_CROSSCOMPILING)
  find_package(nlohmann_json "${CHAPMARK_NLOHMANN_JSON_LEAST_VERSION}" REQUIRED)
  return()
endif()

set(CHAPMARK_NLOHMANN_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH
    "The nlohmann-json headers (Debian's nlohmann-json3-dev) that cross builds copy")
set(chapmark_json_macros "${CHAPMARK_NLOHMANN_JSON_HEADERS}/detail/abi_macros.hpp")
if(NOT EXISTS "${chapmark_json_macros}")
  message(FATAL_ERROR "No nlohmann-json headers in ${CHAPMARK_NLOHMANN_JSON_HEADERS} (install "
                      "nlohmann-json3-dev or set CHAPMARK_NLOHMANN_JSON_HEADERS)")
endif()
file(STRINGS "${chapmark_json_macros}" chapmark_json_defines
     REGEX "^#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+")
set(chapmark_json_version "")
foreach(define IN LISTS chapmark_json_defines)
  string(REGEX REPLACE "^#define [A-Z_]+ +([0-9]+).*" "\\1" number "${define}")
  list(APPEND chapmark_json_version "${number}")
endforeach()
list(JOIN chapmark_json_version "." chapmark_json_version)
if(chapmark_json_version VERSION_LESS CHAPMARK_NLOHMANN_JSON_LEAST_VERSION)
  message(FATAL_ERROR "nlohmann-json ${chapmark_json_version} in "
                      "${CHAPMARK_NLOHMANN_JSON_HEADERS}; chapmark needs "
                      "${CHAPMARK_NLOHMANN_JSON_LEAST_VERSION} or later")
endif()

set(chapmark_json_folder "${CMAKE_BINARY_DIR}/nlohmann-json")
file(COPY "${CHAPMARK_NLOHMANN_JSON_HEADERS}" DESTINATION "${chapmark_json_folder}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${chapmark_json_folder}")
