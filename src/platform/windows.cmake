target_sources(chapmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_empty_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_publish_new_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_read_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_replace_empty_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_version.cpp
)
# GetFileVersionInfoA and friends live in version.dll, which mingw does not link by default.
target_link_libraries(chapmark_core PRIVATE version)

# `value` as `digits` upper-case hexadecimal digits, without a prefix.
function(chapmark_hex_digits value digits out)
  math(EXPR hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(TOUPPER "${hex}" hex)
  string(LENGTH "${hex}" length)
  while(length LESS digits)
    string(PREPEND hex "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# The version resource, made from the version record of the top CMakeLists.txt. A language
# identifier holds the primary language in its low ten bits and the sublanguage above them; the
# string block is named by language and code page in hexadecimal.
math(EXPR CHAPMARK_RC_PRIMARY_LANGUAGE "${CHAPMARK_VERSION_LANGUAGE} & 0x3FF")
math(EXPR CHAPMARK_RC_SUBLANGUAGE "${CHAPMARK_VERSION_LANGUAGE} >> 10")
chapmark_hex_digits(${CHAPMARK_VERSION_LANGUAGE} 4 language)
chapmark_hex_digits(${CHAPMARK_VERSION_CODE_PAGE} 4 codePage)
set(CHAPMARK_RC_STRING_BLOCK "${language}${codePage}")
configure_file("${PROJECT_SOURCE_DIR}/res/version.rc.in"
               "${CMAKE_CURRENT_BINARY_DIR}/generated/version.rc" @ONLY)
# Every program linked with the library carries the resource, so that the tests read the same
# version from their own file as chapmark.exe reads from its.
target_sources(chapmark_core INTERFACE "${CMAKE_CURRENT_BINARY_DIR}/generated/version.rc")
