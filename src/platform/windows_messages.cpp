#include <array>
#include <optional>
#include <string>

#include "errors/compiled_catalogue.h"
#include "errors/message_catalogue.h"
#include "platform/windows_api.h"
#include "platform/windows_catalogues.h"

// Windows has no gettext: the catalogues are compiled into the executable, and the user's
// display language chooses one, as it chooses the language of Windows' own programs.
namespace chapmark::language {
namespace {

std::optional<std::string_view>& ChosenCatalogue() {
  static std::optional<std::string_view> catalogue;
  return catalogue;
}

// The ISO 639 code of the user's display language, such as "en".
std::string DisplayLanguage() {
  std::array<char, 16> code{};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  const int length =
      GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, code.data(), static_cast<int>(code.size()));
  return length > 0 ? std::string(code.data()) : std::string();
}

}  // namespace

void ChooseMessageCatalogue(std::string_view /*executablePath*/) {
  const std::string language = DisplayLanguage();
  for (const platform::EmbeddedCatalogue& catalogue : platform::EmbeddedCatalogues()) {
    if (catalogue.language == language) {
      ChosenCatalogue() = catalogue.bytes;
    }
  }
}

std::optional<std::string> CatalogueMessage(const std::string& original) {
  if (!ChosenCatalogue()) {
    return std::nullopt;
  }
  const std::optional<std::string_view> text =
      language::CompiledTranslation(*ChosenCatalogue(), original);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace chapmark::language
