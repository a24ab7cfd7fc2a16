/*
 * Checks the marker colour a user names and compares it with a chapter's. `ReadMarkerColour` hands
 * an accepted text back as typed, not in the table's spelling, so whoever compares it later must
 * ignore case, as `HasColour` does.
 */
#include "formats/marker_colour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/ascii_case.h"

namespace chapmark::formats {
namespace {

// The views point at literals, so a name handed out by `ResolveColourName` stays valid for the
// whole run. The order here is the order in the error message.
constexpr std::array<std::string_view, 16> kResolveColours{
    "Blue", "Cyan", "Green",    "Yellow", "Red",   "Pink", "Purple", "Fuchsia",
    "Rose", "Sky",  "Lavender", "Mint",   "Lemon", "Sand", "Cocoa",  "Cream"};

bool IsHexColour(std::string_view text) {
  // The length is tested first, so `front` and `begin() + 1` are never used on an empty text. The
  // cast matters because `isxdigit` is undefined for negative values.
  return text.size() == 7 && text.front() == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char byte) { return std::isxdigit(static_cast<unsigned char>(byte)); });
}

}  // namespace

std::optional<std::string_view> ResolveColourName(std::string_view name) {
  const auto* found = std::ranges::find_if(
      kResolveColours, [name](std::string_view colour) { return SameButForCase(colour, name); });
  return found != kResolveColours.end() ? std::optional(*found) : std::nullopt;
}

std::string ReadMarkerColour(std::string_view text) {
  if (ResolveColourName(text) || IsHexColour(text)) {
    return std::string(text);
  }
  std::string known;
  for (const std::string_view colour : kResolveColours) {
    known.append(known.empty() ? "" : ", ").append(colour);
  }
  RaiseInvalidInput(
      language::Message("'%s' ist keine Markerfarbe; bekannt sind Resolves Farben %s und #RRGGBB",
                        {language::User(text), language::Words(known)}));
}

bool HasColour(const Chapter& chapter, std::string_view wanted) {
  return SameButForCase(chapter.colour, wanted);
}

}  // namespace chapmark::formats
