#pragma once

#include <string_view>

namespace chapmark::ownUtils {

/// The UTF-8 byte-order mark, which modern editors put at the start of a text saved as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// `text` without the UTF-8 byte-order mark at its start, if it has one: the mark belongs to
/// no line of a project or chapter list.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

}  // namespace chapmark::ownUtils
