#pragma once

#include <string>
#include <string_view>

// Text inside the markup of the formats that borrow HTML's character references (WebVTT cue
// text, XML): the bytes that would open a tag or a reference, or close one, are written as
// references, so that a title can never end its element or start another.
namespace chapmark::formats {

/// `text` with every `&`, `<` and `>` written as `&amp;`, `&lt;` and `&gt;`; every other byte,
/// UTF-8 included, as it is.
std::string EscapeMarkup(std::string_view text);

/// `text` with its character references replaced by the characters they name, in UTF-8: the
/// named ones `&amp;`, `&lt;`, `&gt;`, `&quot;`, `&apos;`, `&nbsp;`, `&lrm;` and `&rlm;`, and
/// the numbered ones `&#<decimal>;` and `&#x<hex>;` of a Unicode scalar value. Anything else
/// that starts with `&` stays as it is, as a reader shows it.
std::string UnescapeMarkup(std::string_view text);

}  // namespace chapmark::formats
