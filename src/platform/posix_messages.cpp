#include <libintl.h>

#include <clocale>

#include "errors/message_catalogue.h"

// gettext chooses and reads the catalogue, as it does for every program of the system. Only
// the locale of messages is taken from the user: the program's other work does not change with
// the locale.
namespace chapmark::language {
namespace {

constexpr const char* kDomain = "chapmark";

}  // namespace

void ChooseMessageCatalogue(std::string_view executablePath) {
  std::setlocale(LC_MESSAGES, "");
  const std::string_view folder = executablePath.substr(0, executablePath.find_last_of('/') + 1);
  const std::string catalogues = std::string(folder) + CHAPMARK_LOCALE_DIR_FROM_BINDIR;
  bindtextdomain(kDomain, catalogues.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

std::optional<std::string> CatalogueMessage(const std::string& original) {
  // gettext gives back the original itself where it has no translation.
  const char* const text = dgettext(kDomain, original.c_str());
  if (text == original.c_str()) {
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace chapmark::language
