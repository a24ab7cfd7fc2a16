target_sources(chapmark_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows.cpp)
