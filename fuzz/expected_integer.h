#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chapmark::fuzz {

/// The value the marker field parser must give for `field`, or nothing where it must refuse,
/// worked out independently of it: 64-bit arithmetic and `std::from_chars` for the digits.
std::optional<std::int32_t> ExpectedInteger(std::string_view field);

}  // namespace chapmark::fuzz
