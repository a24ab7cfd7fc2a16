#pragma once

#include <cstdint>
#include <string_view>

namespace chapmark::formats {

/// The integer a field holds, the one number rule of marker values and time codes: leading
/// blanks (0x20 only), at most one sign, then decimal digits or "$", "x" or "0x" and
/// hexadecimal digits, and nothing after them. Decimal values must lie in the signed 32-bit
/// range; hexadecimal ones must fit in 32 bits and are read as a two's-complement pattern,
/// negated after "-". Anything else raises `EConvertError` naming the field unchanged.
std::int32_t FieldToInteger(std::string_view field);

}  // namespace chapmark::formats
