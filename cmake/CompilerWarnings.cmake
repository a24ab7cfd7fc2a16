# Warnings shared by the product, the tests and the benchmarks. Treating them
# as errors is the business of the preset (CMAKE_COMPILE_WARNING_AS_ERROR).
add_library(chapmark_warnings INTERFACE)
if(MSVC)
  target_compile_options(chapmark_warnings INTERFACE /W4)
else()
  target_compile_options(chapmark_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
endif()
