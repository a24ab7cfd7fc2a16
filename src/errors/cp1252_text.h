#pragma once

#include <string>
#include <string_view>

// The program's words are code page 1252 in the source, as they have always been written out
// on Windows; its message catalogues are UTF-8, as every catalogue is. These turn the one into
// the other.
namespace chapmark::language {

/// The character that the code page 1252 byte `byte` stands for. The five bytes that code page
/// leaves free stand for the control characters of the same number, as Windows reads them.
char16_t CharacterOfCp1252(char byte);

/// Appends `character`, a Unicode scalar value, to `text` in UTF-8.
void AppendUtf8(std::string& text, char32_t character);

/// How many bytes `character` takes in UTF-8.
std::size_t Utf8Length(char16_t character);

/// The code page 1252 text `text` in UTF-8.
std::string Utf8FromCp1252(std::string_view text);

/// The UTF-8 text `text` in code page 1252; a character that code page lacks, or a byte that is
/// no part of a UTF-8 character, becomes "?".
std::string Cp1252FromUtf8(std::string_view text);

}  // namespace chapmark::language
