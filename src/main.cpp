/*
 * Hands all arguments, program name included, to `RunProgram`, whose result becomes the exit code.
 */
#include <cstddef>

#include "program/run_program.h"

int main(int argc, char* argv[]) {
  return chapmark::RunProgram({argv, static_cast<std::size_t>(argc)});
}
