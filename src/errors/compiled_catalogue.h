#pragma once

#include <optional>
#include <string_view>

// A message catalogue as msgfmt compiles it (a .mo file): a header, then two tables of the same
// length, one of the originals in the order of their bytes and one of their translations, each
// entry the length and the place of its text; the numbers in the byte order of the machine
// that made it, which the first number tells.
namespace chapmark::language {

/// The translation of `original` in the compiled catalogue `catalogue`; nothing where it lacks
/// one or is no well-formed catalogue.
std::optional<std::string_view> CompiledTranslation(std::string_view catalogue,
                                                    std::string_view original);

}  // namespace chapmark::language
