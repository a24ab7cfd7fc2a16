#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/section_rewriter.h"
#include "program/marker_keys.h"

namespace chapmark {

/// Makes the keys of a `MarkerKeys` in the Ruler section of a project in one pass, as
/// `WriteMarkerKeys` makes them key by key: each old marker key up to
/// `kHighestDeletedMarkerKey` goes, a later key or "MarkerNo" that is written gets its value
/// where it stands, and the rest are added at the end of the section in the order they are
/// written. A second line of a deleted key gives up: the write after the deletion would find
/// that line, so its fate hangs on whether a first one comes.
class MarkerSectionEditor : public ini::SectionEditor {
 public:
  explicit MarkerSectionEditor(const MarkerKeys& keys);

  ini::KeyEdit EditKey(std::string_view name) override;
  void AddKeys(const AddKey& add) override;

 private:
  std::optional<std::int32_t> KeyNumber(std::string_view name) const;
  bool Met(std::int32_t number) const;
  // Marks key `number` met; returns whether it was met before.
  bool MarkMet(std::int32_t number);

  const MarkerKeys& keys_;
  std::int32_t markerKeyCount_;
  // By marker key number, whether a line of it has been met; numbers above both the deleted
  // keys and the written ones are never edited and not kept.
  std::vector<bool> metMarkerKeys_;
  bool metCountKey_ = false;
  std::string name_;
  std::string value_;
};

}  // namespace chapmark
