/*
 * Reads the file version and flags from the version resource of the program's own module. The
 * resource is copied into a local block, its fixed part is looked up there, and four fields go
 * into the record; if any of these queries fails, the result is empty.
 */
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {

std::optional<VersionRecord> OwnVersionRecord() {
  const std::string path = OwnModulePath();
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &unused);
  if (size == 0) {
    return std::nullopt;
  }
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) {
    return std::nullopt;
  }
  // The root block, named by a single backslash, is the fixed part of the resource.
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || value == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  // Points into `block`, so the fields are copied out before the vector is freed on return.
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  return VersionRecord{fixed->dwFileVersionMS, fixed->dwFileVersionLS, fixed->dwFileFlagsMask,
                       fixed->dwFileFlags};
}

}  // namespace chapmark::platform
