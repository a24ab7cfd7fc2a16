#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows programs save "Unicode" text as UTF-16 little-endian, usually after the byte-order
// mark FF FE, and now and then without one. Such a text read a byte at a time is junk, so a
// format written so is read through UTF-8.
namespace chapmark::formats {

/// Whether `text` is UTF-16 little-endian: it starts with the mark FF FE, or without a mark it
/// has an even length and a tab or line feed as one of its two-byte units (bytes 09 00 or 0A 00
/// at an even offset), which no text of one byte a character holds, as it holds no NUL.
bool IsUtf16LittleEndian(std::string_view text);

/// `text`, UTF-16 little-endian (`IsUtf16LittleEndian`), as UTF-8 without the byte-order mark;
/// nothing when it is no UTF-16: an odd length or a surrogate without its pair.
std::optional<std::string> Utf16LittleEndianToUtf8(std::string_view text);

}  // namespace chapmark::formats
