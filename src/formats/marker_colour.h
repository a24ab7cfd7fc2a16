#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter.h"

// The colours of editors' markers: Resolve names sixteen, other editors store the colour itself
// as "#RRGGBB". A user picks the markers of one colour, the common "only my blue markers are
// chapters".
namespace chapmark::formats {

/// Resolve's own spelling of the colour `name` ("Blue", "Cocoa", ...), its letters in any case;
/// nothing when Resolve has no colour of that name.
std::optional<std::string_view> ResolveColourName(std::string_view name);

/// The colour a user names for `--colour`: one of Resolve's names in any case, or "#RRGGBB".
/// Raises `EConvertError` quoting `text` and naming Resolve's colours for any other.
std::string ReadMarkerColour(std::string_view text);

/// Whether the chapter's `colour` is `wanted` (`ReadMarkerColour`), the letters in any case.
bool HasColour(const Chapter& chapter, std::string_view wanted);

}  // namespace chapmark::formats
