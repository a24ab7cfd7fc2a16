#pragma once

#include <cstddef>
#include <string>

// How a byte of the user's that a console line cannot show as it is appears instead, on both
// platforms.
namespace chapmark::platform {

/// The length of an escape: a backslash and three octal digits, as GNU tools show a control
/// byte in a quoted name ("\033" for ESC).
inline constexpr std::size_t kEscapeLength = 4;

/// Appends the escape of `byte` to `text`.
void AppendEscape(std::string& text, char byte);

/// CR and LF among the user's bytes would end a console line early and make a three-line error
/// report four: a program reading the report from a pipe or a file counts on its lines. They
/// are escaped on every stream.
bool IsLineBreakByte(char byte);

}  // namespace chapmark::platform
