#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace chapmark::ownUtils {

/// The UTF-8 byte-order mark, which modern editors put at the start of a text saved as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// `text` without the UTF-8 byte-order mark at its start, if it has one: the mark belongs to
/// no line of a project or chapter list.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

/// The byte-order marks of UTF-16, little-endian and big-endian, which Windows editors put at
/// the start of a text saved as "Unicode". UTF-32 little-endian starts with the first.
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::array<std::string_view, 2> kUtf16ByteOrderMarks = {kUtf16LittleEndianMark,
                                                                         "\xFE\xFF"};

/// True when `text` starts with a UTF-16 byte-order mark: two bytes a character, which no
/// project or chapter list of the program is written in, and which read a byte at a time would
/// be junk.
constexpr bool StartsWithUtf16ByteOrderMark(std::string_view text) {
  return std::ranges::any_of(kUtf16ByteOrderMarks,
                             [text](std::string_view mark) { return text.starts_with(mark); });
}

}  // namespace chapmark::ownUtils
