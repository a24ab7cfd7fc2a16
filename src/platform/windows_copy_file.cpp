#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// Gives the finished copy `temporaryName` the name `target` unless something took it. Without
// MOVEFILE_REPLACE_EXISTING the rename refuses a taken name, a directory's included.
CopyResult PublishCopy(const std::string& temporaryName, const std::string& target) {
  if (MoveFileExA(temporaryName.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return CopyResult::kCopied;
  }
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? CopyResult::kTargetTaken
                                                                     : CopyResult::kFailed;
}

}  // namespace

CopyResult CopyFileExclusive(std::string_view source, std::string_view target) {
  const std::string sourceName(source);
  const DWORD attributes = GetFileAttributesA(sourceName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return CopyResult::kFailed;
  }
  const std::string targetName(target);
  std::string temporaryName;
  if (FileHandle placeholder(CreateTemporaryBeside(targetName, temporaryName));
      !placeholder.IsOpen() || placeholder.Close() != 0) {
    return CopyResult::kFailed;
  }
  // The copy is complete before it gets its name, so a run killed half-way leaves no part of
  // it under the target's name. CopyFileA shows no window; copied over the placeholder, it
  // need not bring the attributes (the read-only flag among them) along, so they follow.
  CopyResult result = CopyResult::kFailed;
  if (CopyFileA(sourceName.c_str(), temporaryName.c_str(), FALSE) &&
      SetFileAttributesA(temporaryName.c_str(), attributes)) {
    result = PublishCopy(temporaryName, targetName);
  }
  if (result != CopyResult::kCopied) {
    DeleteTemporary(temporaryName);
  }
  return result;
}

}  // namespace chapmark::platform
