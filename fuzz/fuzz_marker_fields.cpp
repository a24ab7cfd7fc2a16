// The field splitter and the marker-value parser against plain models of their contracts.
// The input is the text itself: a marker value, a field, a chapter line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "expected_integer.h"
#include "finding.h"
#include "formats/field_to_integer.h"
#include "formats/project_markers.h"
#include "ownutils/split_fields.h"

namespace chapmark::fuzz {
namespace {

using formats::FieldToInteger;
using formats::ParseMarkerValue;

// The cast matters where `char` is signed: without it, bytes from 128 up would be negative, pass
// the test and be trimmed.
bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Cutting the back first empties a field of nothing but blanks, so the second loop then stops at
// once.
std::string Trimmed(std::string field) {
  while (!field.empty() && IsBlankOrControl(field.back())) {
    field.pop_back();
  }
  std::size_t start = 0;
  while (start < field.size() && IsBlankOrControl(field[start])) {
    ++start;
  }
  return field.substr(start);
}

// Byte by byte: a delimiter ends a field, and the text after the last one is a field unless
// it is empty. Trimming comes after that decision.
std::vector<std::string> ExpectedFields(std::string_view text, char delimiter, bool trim) {
  // With a blank as delimiter, "1  2 " gives "1", "" and "2": the doubled blank makes an empty
  // field, the last one makes none.
  std::vector<std::string> fields;
  std::string current;
  for (const char c : text) {
    if (c == delimiter) {
      fields.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is emptied before the next field grows
      // in it.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    fields.push_back(std::move(current));
  }
  // A field that trims to nothing stays in the list: "a: " split at ':' gives "a" and "".
  if (trim) {
    for (std::string& field : fields) {
      field = Trimmed(std::move(field));
    }
  }
  return fields;
}

void CheckSplit(std::string_view text, char delimiter) {
  for (const bool trim : {false, true}) {
    const std::vector<std::string_view> fields = ownUtils::SplitFields(text, delimiter, trim);
    Require(std::vector<std::string>(fields.begin(), fields.end()) ==
                ExpectedFields(text, delimiter, trim),
            "SplitFields differs from the byte-by-byte split");
    for (const std::string_view field : fields) {
      // Equal contents alone would not show a view into some other buffer.
      Require(
          field.data() >= text.data() && field.data() + field.size() <= text.data() + text.size(),
          "a field is no view into the text");
    }
  }
}

bool IsConvertErrorFor(const Error& error, std::string_view field) {
  return error.Kind() == ErrorKind::EConvertError &&
         error.MessageText().Bytes().starts_with("'" + std::string(field) + "'");
}

void CheckFieldToInteger(std::string_view field) {
  const std::optional<std::int32_t> expected = ExpectedInteger(field);
  try {
    const std::int32_t value = FieldToInteger(field);
    // An empty optional equals no value, so accepting a field the model refuses fails here too.
    Require(expected == value, "FieldToInteger gives a value the model does not");
    // If this second call throws, the handler below reports it, as `expected` holds a value by
    // then.
    Require(FieldToInteger(std::to_string(value)) == value, "a value does not read back");
  } catch (const Error& error) {
    Require(!expected.has_value(), "FieldToInteger refuses a valid field");
    Require(IsConvertErrorFor(error, field), "FieldToInteger refuses without quoting the field");
  }
}

void CheckParseMarkerValue(std::string_view text) {
  std::vector<std::int32_t> expected;
  std::optional<std::string> firstBadField;
  for (const std::string& field : ExpectedFields(text, ' ', false)) {
    if (const std::optional<std::int32_t> value = ExpectedInteger(field)) {
      expected.push_back(*value);
    } else {
      firstBadField = field;
      break;
    }
  }
  try {
    const std::vector<std::int32_t> positions = ParseMarkerValue(text);
    // After a bad field `expected` holds only the values before it, so comparing the lists is not
    // enough.
    Require(!firstBadField.has_value() && positions == expected,
            "ParseMarkerValue differs from the model");
    // The form the program writes: every position followed by one blank.
    std::string written;
    for (const std::int32_t position : positions) {
      written += std::to_string(position) + ' ';
    }
    // The blank after the last position adds no field, and no positions at all give an empty text.
    Require(ParseMarkerValue(written) == positions, "a written marker value does not read back");
  } catch (const Error& error) {
    // The order matters: `firstBadField` may be dereferenced only once it is known to hold a
    // field.
    Require(firstBadField.has_value() && IsConvertErrorFor(error, *firstBadField),
            "ParseMarkerValue refuses other than at the first bad field");
  }
}

void FuzzOne(std::string_view text) {
  CheckSplit(text, ' ');
  CheckSplit(text, ':');
  if (!text.empty()) {
    // Taking the delimiter from the input reaches other bytes than the two above, and makes the
    // first field empty.
    CheckSplit(text, text.front());
  }
  CheckFieldToInteger(text);
  CheckParseMarkerValue(text);
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input has no terminating zero and may contain zero bytes, so its length must go along.
  chapmark::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
