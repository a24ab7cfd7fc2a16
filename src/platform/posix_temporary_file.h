#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/posix_io.h"

// The temporary file that a new or replaced file is written to before it takes its name, so
// that the name never shows a part of it.
namespace chapmark::platform {

/// How a temporary file is made. An unnamed one (Linux's O_TMPFILE) is in no directory until
/// it is linked, so a run killed before leaves nothing behind; a named one has a hidden name
/// of its own from the start, the way of systems and file systems without unnamed files.
enum class TemporaryKind : std::uint8_t { kUnnamed, kNamed };

/// A new file in the directory of a target path, written and then given the target's name.
/// Whatever name of its own it still has when it goes is removed with it. Every operation
/// returns 0 or the error number of its failure.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string target) : target_(std::move(target)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  /// Creates the file for writing, of the kind `kind` where the system and the file system
  /// can make it and named otherwise, with the permission bits 0666 less the umask.
  int Create(TemporaryKind kind);
  /// Writes all of `bytes`.
  int Write(std::string_view bytes) noexcept;
  /// Gives the file the permission bits `permissions`.
  int SetPermissions(mode_t permissions) noexcept;
  /// Gives the file the target's name unless something holds that name already (a file, a
  /// directory, a link, dangling or not): then EEXIST, and nothing is replaced or followed.
  int LinkAsTarget();
  /// Gives an unnamed file a hidden name of its own, so that it can be renamed; a named file
  /// has one already.
  int TakeHiddenName();
  /// Puts the file in place of whatever holds the target's name; it must have a name.
  int RenameOverTarget() noexcept;

 private:
  // Calls `makeEntry` with one hidden name beside the target after the other until it returns
  // something else than EEXIST; keeps the name that it took.
  template <typename MakeEntry>
  int UseFreeHiddenName(MakeEntry makeEntry);

  std::string target_;
  FileDescriptor file_{-1};
  // The file's own name in its directory, empty while it has none.
  std::string name_;
};

/// `PublishNewFile` through a temporary file of the kind `kind`.
bool PublishNewFileThrough(TemporaryKind kind, std::string_view path, std::string_view bytes,
                           std::optional<std::uint32_t> permissions);

/// `ReplaceEmptyFile` through a temporary file of the kind `kind`.
void ReplaceEmptyFileThrough(TemporaryKind kind, std::string_view path, std::string_view bytes);

}  // namespace chapmark::platform
