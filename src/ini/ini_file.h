#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ini/ini_document.h"
#include "ini/numbered_key_scan.h"
#include "ini/section_rewriter.h"

namespace chapmark::ini {

/// An INI file on disk, loaded once on first use and written back whole on `Flush`. Reads and
/// writes follow `IniDocument`; `ReadNumberedKeys` alone may read the file without loading it. The
/// destructor does not flush: after an error, the changes made so far must not reach the file.
class IniFile {
 public:
  /// Names the file; never fails and reads nothing yet.
  explicit IniFile(std::string path);

  /// The value of `key` in `section`, or `defaultValue` (see `IniDocument::ReadString`).
  /// Raises `EInOutError` when the file exists but cannot be read.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue);

  /// Gives `visit` the values of the keys `prefix`0, `prefix`1, ... of `section` in turn,
  /// each as `ReadString` reads it, until a key is missing or `visit` returns false. Before
  /// anything else has loaded the file, it is read once in pieces and not kept, as long as
  /// the keys stand in it in turn; otherwise they are looked up. Raises `EInOutError` like
  /// `ReadString`, before anything `visit` throws.
  void ReadNumberedKeys(std::string_view section, std::string_view prefix,
                        const NumberedKeyScan::Visit& visit);

  /// True when `section` has at least one key. Raises `EInOutError` like `ReadString`.
  bool SectionHasKeys(std::string_view section);

  /// Sets `key` in `section` to exactly `value`, in memory until the next flush (see
  /// `IniDocument::WriteString`). Raises `EInOutError` like `ReadString`.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  /// Writes the decimal text of `value` as with `WriteString`.
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

  /// Removes `key` from `section`, in memory until the next flush; a missing key and a file
  /// that cannot be read are ignored (the next other operation reports the latter).
  void DeleteKey(std::string_view section, std::string_view key);

  /// Edits the first section named `section` as `editor` decides (see `SectionRewriter`) in one
  /// pass over the file, read in pieces and written once, and makes the result reach the file
  /// at once, as `Flush` does. Returns false, having changed nothing, where only the loaded
  /// document can make the edits: the file is loaded already or missing, the editor gives up,
  /// or the file cannot be replaced (left to `Flush` to report). Raises `EInOutError` when the
  /// file cannot be read.
  bool RewriteSection(std::string_view section, SectionEditor& editor);

  /// Makes every change reach the file, which then holds either its old bytes or all the new
  /// ones; writes nothing when nothing changed. Raises `EIniFileException` when the file
  /// cannot be written or created (an existing read-only file included).
  void Flush();

  /// Flushes, then lets go of the contents held in memory.
  void Release();

 private:
  IniDocument& Document();
  bool ScanFile(NumberedKeyScan& scan) const;

  std::string path_;
  std::optional<IniDocument> document_;
  bool changed_ = false;
};

}  // namespace chapmark::ini
