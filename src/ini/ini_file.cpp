#include "ini/ini_file.h"

#include <utility>

#include "errors/error.h"
#include "platform/platform.h"

namespace chapmark::ini {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) {
  return Document().ReadString(section, key, defaultValue);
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
