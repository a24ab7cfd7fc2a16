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

# At -O2 and above, GCC 12 takes std::string appends and stream buffers of its own standard
# library, once inlined, for overlapping copies and null dereferences that cannot happen (GCC
# bug 105329 and its kin). They stay visible as warnings but stop no build.
target_compile_options(chapmark_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-error=restrict -Wno-error=null-dereference>)
