#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace chapmark::testutil {

/// A fresh, empty directory for one test, removed with everything in it at the end.
class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("chapmark-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir() {
    std::error_code ignored;
#ifdef _WIN32
    // Windows removes no read-only file, and a test may leave one behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
#endif
    std::filesystem::remove_all(path_, ignored);
  }

  /// The directory itself.
  const std::filesystem::path& Path() const {
    return path_;
  }
  /// The path of `name` inside the directory, as text; a "/" in `name` becomes the platform's
  /// own separator, as a user of the platform would write it.
  std::string operator/(std::string_view name) const {
    return (path_ / name).make_preferred().string();
  }

  /// Creates the file `name` holding `bytes`; returns its path.
  std::string WriteFile(std::string_view name, std::string_view bytes) const {
    const std::string file = *this / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    return file;
  }

  /// The names of everything in the directory.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

/// The whole contents of the file at `path`, read without the program's code.
inline std::string ContentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return std::move(contents).str();
}

}  // namespace chapmark::testutil
