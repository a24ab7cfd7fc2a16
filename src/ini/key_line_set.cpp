/*
 * Hashes and compares key lines by the name parsed from each, so a bare name finds its line in any
 * case.
 */
#include "ini/key_line_set.h"

#include "ini/ini_line.h"
#include "ini/name_map.h"

namespace chapmark::ini {
namespace {

std::string_view KeyName(TextLines::const_iterator line) {
  // Parsed afresh on every call; the name views the line's own bytes and lasts only as long as
  // they do.
  return ParseLine(line->Content()).name;
}

}  // namespace

std::size_t KeyLineHash::operator()(std::string_view name) const {
  return NameHash()(name);
}

std::size_t KeyLineHash::operator()(TextLines::const_iterator line) const {
  // A line `Size=4` must hash exactly as the bare name `size`, or a look-up by name would miss it.
  return NameHash()(KeyName(line));
}

bool KeyLineEqual::operator()(TextLines::const_iterator left,
                              TextLines::const_iterator right) const {
  return NameEqual()(KeyName(left), KeyName(right));
}

bool KeyLineEqual::operator()(std::string_view name, TextLines::const_iterator line) const {
  return NameEqual()(name, KeyName(line));
}

bool KeyLineEqual::operator()(TextLines::const_iterator line, std::string_view name) const {
  return NameEqual()(KeyName(line), name);
}

}  // namespace chapmark::ini
