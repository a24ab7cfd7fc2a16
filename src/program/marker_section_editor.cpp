/*
 * Decides line by line what becomes of a section's marker keys, then supplies the keys still owed.
 * `EditKey` records which keys it has met, and `AddKeys` relies on that record, so it has to run
 * after the last `EditKey`. The record is never reset, so one editor serves one section.
 */
#include "program/marker_section_editor.h"

#include <algorithm>
#include <charconv>

#include "ini/ini_names.h"

namespace chapmark {

// `keys` is held by reference and has to outlive the editor. The flags cover the larger range: 256
// for 10 marker keys, 300 for 300.
MarkerSectionEditor::MarkerSectionEditor(const MarkerKeys& keys)
    : keys_(keys),
      markerKeyCount_(keys.MarkerKeyCount()),
      metMarkerKeys_(
          static_cast<std::size_t>(std::max(markerKeyCount_, kHighestDeletedMarkerKey + 1))) {}

ini::KeyEdit MarkerSectionEditor::EditKey(std::string_view name) {
  const std::optional<std::int32_t> number = KeyNumber(name);
  if (!number.has_value()) {
    return {};
  }
  const bool deleted = *number >= 0 && *number <= kHighestDeletedMarkerKey;
  if (MarkMet(*number)) {
    return {deleted ? ini::KeyEdit::Kind::kGiveUp : ini::KeyEdit::Kind::kKeep, {}};
  }
  if (deleted) {
    return {ini::KeyEdit::Kind::kRemove, {}};
  }
  if (*number >= markerKeyCount_) {
    return {};
  }
  return {ini::KeyEdit::Kind::kSetValue, keys_.Value(*number, value_)};
}

void MarkerSectionEditor::AddKeys(const AddKey& add) {
  keys_.ForEachKey([this, &add](std::int32_t number) {
    const bool deleted = number >= 0 && number <= kHighestDeletedMarkerKey;
    // Deleted keys are added even when met, since `EditKey` removed their lines. With 260 marker
    // keys, MarkerPosition3 is added regardless, MarkerPosition258 only if no line took its value.
    if (deleted || !Met(number)) {
      add(MarkerKeys::Name(number, name_), keys_.Value(number, value_));
    }
  });
}

// The number of a key the editor may change: "MarkerNo", or a marker key whose name is the
// prefix and a number as `MarkerKeyName` writes it, no higher than any key deleted or written.
std::optional<std::int32_t> MarkerSectionEditor::KeyNumber(std::string_view name) const {
  if (ini::NamesEqual(name, kMarkerCountKey)) {
    return kMarkerCountKeyNumber;
  }
  if (name.size() <= kMarkerKeyPrefix.size() ||
      !ini::NamesEqual(name.substr(0, kMarkerKeyPrefix.size()), kMarkerKeyPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(kMarkerKeyPrefix.size());
  // "MarkerPosition07" is not how key 7 is written, so it stays; a lone "0" passes.
  if (digits.size() > 1 && digits.front() == '0') {
    return std::nullopt;
  }
  // Unsigned, so that no sign is taken.
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Also turns away "12a" and numbers without a flag, which keeps the index in `Met` and `MarkMet`
  // in range.
  if (error != std::errc() || end != digits.data() + digits.size() ||
      number >= metMarkerKeys_.size()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

bool MarkerSectionEditor::Met(std::int32_t number) const {
  return number == kMarkerCountKeyNumber ? metCountKey_
                                         : metMarkerKeys_[static_cast<std::size_t>(number)];
}

bool MarkerSectionEditor::MarkMet(std::int32_t number) {
  const bool before = Met(number);
  if (number == kMarkerCountKeyNumber) {
    metCountKey_ = true;
  } else {
    metMarkerKeys_[static_cast<std::size_t>(number)] = true;
  }
  return before;
}

}  // namespace chapmark
