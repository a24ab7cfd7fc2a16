#pragma once

#include <filesystem>
#include <functional>

namespace chapmark::testutil {

/// Runs `check` with the rights of an ordinary user and returns its answer. Root passes every
/// permission test, so as root `check` runs in a child process as the user nobody (65534),
/// with `directory` opened to everybody for it to work in; otherwise it runs here.
bool RunUnprivileged(const std::filesystem::path& directory, const std::function<bool()>& check);

}  // namespace chapmark::testutil
