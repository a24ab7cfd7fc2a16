#pragma once

#include <cstddef>
#include <string_view>

#include "errors/console_text.h"

namespace chapmark {

/// What stands where a console line cut the user's bytes short.
inline constexpr std::string_view kCutMark = "...";

/// Appends `bytes`, the user's, to `text`, cut to what the console shows of them in `length`
/// bytes in a line of `codePage` on `device`, the mark included: their start and their end
/// around `kCutMark`. The cut splits no UTF-8 sequence, which a terminal would show as garbage,
/// and no escape.
void AddCutUserBytes(console::Text& text, std::string_view bytes, std::size_t length,
                     console::CodePage codePage, console::Device device);

}  // namespace chapmark
