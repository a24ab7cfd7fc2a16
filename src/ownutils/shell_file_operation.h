#pragma once

#include <cstdint>
#include <string_view>

// Our own stand-in for the Windows shell's file operation, with the contract the project copy
// relies on and without any window.
namespace chapmark::ownUtils {

/// The function code that copies.
inline constexpr std::uint16_t kFoCopy = 2;
/// The flag that gives a copy a free name of its own when its target name is taken.
inline constexpr std::uint16_t kFofRenameOnCollision = 0x0008;
/// The result of a failed operation, the shell's "unknown error".
inline constexpr std::int32_t kShellOperationFailed = 0x402;

/// Copies the one file `source` to `target` and never over an existing file. With
/// `kFofRenameOnCollision` in `flags`, a target taken at the moment of the copy makes the copy
/// take the next free name (`MakeUniqueFileName`), which is not reported; without it, a taken
/// target fails. Returns 0 on success, `kShellOperationFailed` otherwise, also for any
/// function code but `kFoCopy`. Shows nothing.
std::int32_t ShellFileOperation(std::uint16_t functionCode, std::string_view source,
                                std::string_view target, std::uint16_t flags);

}  // namespace chapmark::ownUtils
