#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/posix_io.h"

// The temporary file that a new or replaced file is written to before it takes its name, so
// that the name never shows a part of it.
namespace chapmark::platform {

/// A way of giving the file without a name open as `fd` the name `name`, which nothing may
/// hold yet; returns 0 or the error number.
using LinkUnnamedFile = int (*)(int fd, const std::string& name);

#ifdef O_TMPFILE
/// Links the file through its descriptor itself (linkat(2) with AT_EMPTY_PATH), which Linux
/// allows to the process that opened it from 6.10 on, and before that to one that holds
/// CAP_DAC_READ_SEARCH.
int LinkByDescriptor(int fd, const std::string& name);

/// Links the file through its entry in /proc/self/fd, which needs no privilege but a mounted
/// /proc.
int LinkThroughProc(int fd, const std::string& name);
#endif

/// What the system offers for naming temporary files, where kernels and file systems differ.
/// Tests narrow it to take the ways other systems leave.
struct NamingSupport {
  /// The ways of naming a file without a name, tried in this order. Where none is allowed, or
  /// the file system makes no such files, a temporary file is named from the start.
  std::span<const LinkUnnamedFile> linkWays;
  /// Whether two names are tried to be exchanged in one step (renameat2(2) with
  /// RENAME_EXCHANGE), which some file systems (NFS, FAT) refuse.
  bool exchange = true;
};

/// What this system offers.
NamingSupport SystemNaming();

/// A new file in the directory of a target path, written and then given the target's name.
/// Whatever name of its own it still has when it goes is removed with it. Every operation
/// returns 0 or the error number of its failure.
class TemporaryFile {
 public:
  TemporaryFile(std::string target, const NamingSupport& naming)
      : target_(std::move(target)), naming_(naming) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  /// Creates the file for writing with the permission bits `mode` less the umask: without a
  /// name where the file system makes such files and one of the ways of naming them is
  /// allowed, under a hidden name of its own otherwise.
  int Create(mode_t mode);
  /// Writes all of `bytes`.
  int Write(std::string_view bytes) noexcept;
  /// Gives the file the permission bits `permissions`.
  int SetPermissions(mode_t permissions) noexcept;
  /// Gives the file write permission for its owner, should the umask have taken it.
  int AddOwnerWrite() noexcept;
  /// Gives the file the target's name unless something holds that name already (a file, a
  /// directory, a link, dangling or not): then EEXIST, and nothing is replaced or followed.
  int LinkAsTarget();
  /// Gives a file without a name a hidden name of its own, so that it can be renamed; a named
  /// file has one already.
  int TakeHiddenName();
  /// Exchanges the file's own name with the target's in one step, whatever holds that: the
  /// file then holds the target's name and that other the file's own. ENOENT when the target's
  /// name holds nothing; EINVAL or ENOSYS where the file system or the kernel cannot exchange.
  int ExchangeWithTarget() noexcept;
  /// Puts the file in place of whatever holds the target's name; it must have a name.
  int RenameOverTarget() noexcept;
  /// Removes the file's own name now.
  int RemoveName() noexcept;
  /// Leaves the file's own name as it is when the file goes.
  void KeepName() noexcept { name_.clear(); }
  /// The file's own name in its directory, empty while it has none.
  const std::string& Name() const noexcept { return name_; }

 private:
  // Calls `makeEntry` with one hidden name beside the target after the other until it returns
  // something else than EEXIST; keeps the name that it took.
  template <typename MakeEntry>
  int UseFreeHiddenName(MakeEntry makeEntry);
  // Closes a file that was named from the start, before another name shows it: a file system
  // that writes back on close (NFS) reports its write errors only then. A file made without a
  // name stays open, to be named through its descriptor.
  int FinishNamedFile() noexcept;

  std::string target_;
  NamingSupport naming_;
  FileDescriptor file_{-1};
  // The way the file is named, when it was made without a name.
  LinkUnnamedFile link_ = nullptr;
  std::string name_;
};

/// Whether the file made at `target` with the outcome `error` took the name: false when the
/// name is taken by anything but a directory. Raises `EInOutError` for any other failure, a
/// directory at the name as "access denied".
bool TookTheName(int error, const std::string& target);

/// `PublishNewFile` with the naming `naming`.
bool PublishNewFileThrough(const NamingSupport& naming, std::string_view path,
                           std::string_view bytes, std::optional<std::uint32_t> permissions);

/// `ReplaceEmptyFile` with the naming `naming`.
bool ReplaceEmptyFileThrough(const NamingSupport& naming, const EmptyFile& file,
                             std::string_view bytes);

}  // namespace chapmark::platform
