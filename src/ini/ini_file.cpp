#include "ini/ini_file.h"

#include <exception>
#include <utility>

#include "errors/error.h"
#include "platform/platform.h"

namespace chapmark::ini {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) {
  return Document().ReadString(section, key, defaultValue);
}

void IniFile::ReadNumberedKeys(std::string_view section, std::string_view prefix,
                               const NumberedKeyScan::Visit& visit) {
  std::uint64_t number = 0;
  if (!document_.has_value()) {
    NumberedKeyScan scan(section, prefix, visit);
    if (!ScanFile(scan)) {
      return;
    }
    number = scan.NextNumber();
  }
  const IniDocument& document = Document();
  std::string key;
  for (;; ++number) {
    SetNumberedKeyName(key, prefix, number);
    const std::optional<std::string_view> value = document.FindValue(section, key);
    if (!value.has_value() || !visit(*value)) {
      return;
    }
  }
}

bool IniFile::SectionHasKeys(std::string_view section) {
  return Document().SectionHasKeys(section);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  changed_ = Document().WriteString(section, key, value) || changed_;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  IniDocument* document = nullptr;
  try {
    document = &Document();
  } catch (const Error&) {
    // A delete ignores every failure, so a file that cannot be read stays unloaded here and
    // the next read or write reports it.
    return;
  }
  changed_ = document->DeleteKey(section, key) || changed_;
}

bool IniFile::RewriteSection(std::string_view section, SectionEditor& editor) {
  if (document_.has_value() || !platform::FileExists(path_)) {
    return false;
  }
  // Why the writing stopped short; either way the temporary file is dropped.
  enum class Stop : std::uint8_t { kGaveUp, kUnchanged };
  try {
    return platform::ReplaceFile(path_, [this, section, &editor](const platform::ByteSink& write) {
      SectionRewriter rewriter(section, editor, write);
      platform::ReadFileInPieces(path_,
                                 [&rewriter](std::string_view piece) { rewriter.Take(piece); });
      rewriter.Finish();
      if (rewriter.GaveUp()) {
        throw Stop::kGaveUp;
      }
      // An unchanged file is not written, as with `Flush`.
      if (!rewriter.Changed()) {
        throw Stop::kUnchanged;
      }
    });
  } catch (const Stop stop) {
    return stop == Stop::kUnchanged;
  }
}

void IniFile::Flush() {
  if (!changed_) {
    return;
  }
  const IniDocument& document = *document_;
  if (!platform::ReplaceFile(
          path_, [&document](const platform::ByteSink& write) { document.WriteTo(write); })) {
    RaiseIniFileException(path_);
  }
  changed_ = false;
}

void IniFile::Release() {
  Flush();
  document_.reset();
}

// Gives the whole file to `scan`; returns whether the keys stood out of turn. What the visitor
// throws goes on only once the file has been read to its end, so that a file that cannot be
// read is reported as when it is loaded whole, whatever the keys before the failure hold.
bool IniFile::ScanFile(NumberedKeyScan& scan) const {
  std::exception_ptr failure;
  if (platform::FileExists(path_)) {
    platform::ReadFileInPieces(path_, [&scan, &failure](std::string_view piece) {
      if (failure) {
        return;
      }
      try {
        scan.Take(piece);
      } catch (...) {
        failure = std::current_exception();
      }
    });
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
  scan.Finish();
  return scan.State() == NumberedKeyScan::Outcome::kOutOfOrder;
}

IniDocument& IniFile::Document() {
  if (!document_.has_value()) {
    // Whether the file exists is the program's one existence test: a folder, or a path under
    // a regular file, holds no project, and writing there fails as a write.
    document_.emplace(platform::FileExists(path_)
                          ? platform::ReadFileIfPresent(path_).value_or(std::string())
                          : std::string());
  }
  return *document_;
}

}  // namespace chapmark::ini
