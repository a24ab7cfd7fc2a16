#pragma once

#include <optional>
#include <string>
#include <string_view>

// The catalogue of the user's language, which the platform reads as its system does: declared
// here, below everything that writes messages, and implemented by the platform layer.
namespace chapmark::language {

/// Chooses the catalogue of the program's messages for the user's language, as the system
/// tells it: on POSIX the locale of messages as gettext reads it (LANGUAGE, LC_ALL,
/// LC_MESSAGES, LANG), on Windows the user's display language. The catalogues lie in
/// share/locale beside the folder of the executable at `executablePath`, as installed.
void ChooseMessageCatalogue(std::string_view executablePath);

/// The text of the message `original` (UTF-8) in the chosen catalogue, UTF-8; nothing where
/// the catalogue lacks it or none was chosen.
std::optional<std::string> CatalogueMessage(const std::string& original);

}  // namespace chapmark::language
