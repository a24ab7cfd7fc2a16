target_sources(chapmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_empty_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_publish_new_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_read_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_replace_empty_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_temporary_file.cpp
)
