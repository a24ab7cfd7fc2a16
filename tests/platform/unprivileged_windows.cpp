#include "platform/unprivileged.h"

namespace chapmark::testutil {

// Windows lets no account, an administrator's included, write to a read-only file, so the
// check runs here with the rights it has.
bool RunUnprivileged(const std::filesystem::path& /*directory*/,
                     const std::function<bool()>& check) {
  return check();
}

}  // namespace chapmark::testutil
