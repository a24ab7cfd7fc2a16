#include <cstdint>
#include <string>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"

namespace chapmark::getoptlib {

argvarray argv;
std::int32_t argc = 0;

void LoadArguments(std::string_view programArgument, std::span<const char* const> parameters) {
  // Built aside and stored only when complete, so a refused command line leaves no half vector.
  argvarray loaded;
  loaded[0] = platform::ExecutablePath(programArgument);
  std::int32_t count = 1;
  for (const std::string_view parameter : parameters) {
    if (parameter.empty()) {
      continue;
    }
    // The last entry stays empty: scanners rely on the entry after the last valid one.
    if (count >= kHighestArgumentIndex) {
      RaiseRangeError();
    }
    loaded[CheckedToUnsigned(count)] = parameter;
    count = CheckedAdd(count, 1);
  }
  argv = std::move(loaded);
  argc = count;
}

}  // namespace chapmark::getoptlib
