// The one-pass rewrite of a project's marker keys against the document that makes them key by
// key. Unless the rewrite gives up, its bytes are those the document saves after
// `WriteMarkerKeys`, and it reports a change just when one of the document's deletions and
// writes does, so always when the bytes differ from the project's. It gives up exactly when a
// deleted marker key has a second line in the first Ruler section: one that the document still
// finds after deleting the key once.
//
// The input is a line "<count> <piece size>", then the project. Each number is read from its
// digits alone, kept below a bound as they come: the count of positions below 2401, so up to 300
// keys, beyond the deleted ones; the size of the pieces the project comes in below 4096, 0
// meaning one piece.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "ini/ini_document.h"
#include "ini/section_rewriter.h"
#include "program/conversion_input.h"
#include "program/marker_keys.h"
#include "program/marker_section_editor.h"

namespace chapmark::fuzz {
namespace {

constexpr std::size_t kMostPositions = 2400;
constexpr std::size_t kLargestPiece = 4095;

std::size_t DigitsModulo(std::string_view text, std::size_t modulus) {
  std::size_t value = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value * 10 + static_cast<std::size_t>(c - '0')) % modulus;
    }
  }
  return value;
}

// Positions that differ from key to key, so a key written in the wrong place shows.
std::vector<std::uint32_t> Positions(std::size_t count) {
  std::vector<std::uint32_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = static_cast<std::uint32_t>(i) * 1201;
  }
  return positions;
}

// Hands the edits of `WriteMarkerKeys` to a document and notes whether any reported a change.
struct EditedDocument {
  ini::IniDocument document;
  bool changed = false;

  void DeleteKey(std::string_view section, std::string_view key) {
    changed = document.DeleteKey(section, key) || changed;
  }
  void WriteString(std::string_view section, std::string_view key, std::string_view value) {
    changed = document.WriteString(section, key, value) || changed;
  }
};

bool HasSecondLineOfADeletedKey(std::string_view project) {
  ini::IniDocument document{std::string(project)};
  std::string name;
  for (std::int32_t number = 0; number <= kHighestDeletedMarkerKey; ++number) {
    MarkerKeys::Name(number, name);
    if (document.DeleteKey(kRulerSection, name) &&
        document.FindValue(kRulerSection, name).has_value()) {
      return true;
    }
  }
  return false;
}

void FuzzOne(std::string_view input) {
  const std::size_t headerEnd = std::min(input.find('\n'), input.size());
  const std::string_view header = input.substr(0, headerEnd);
  const std::string_view project = input.substr(std::min(headerEnd + 1, input.size()));
  const std::size_t blank = std::min(header.find(' '), header.size());
  const MarkerKeys keys(Positions(DigitsModulo(header.substr(0, blank), kMostPositions + 1)));
  const std::size_t pieceSize = DigitsModulo(header.substr(blank), kLargestPiece + 1);

  MarkerSectionEditor editor(keys);
  std::string rewritten;
  ini::SectionRewriter rewriter(kRulerSection, editor,
                                [&rewritten](std::string_view piece) { rewritten += piece; });
  const std::size_t step = pieceSize == 0 ? project.size() : pieceSize;
  for (std::size_t at = 0; at < project.size(); at += step) {
    rewriter.Take(project.substr(at, step));
  }
  rewriter.Finish();

  Require(rewriter.GaveUp() == HasSecondLineOfADeletedKey(project),
          "the rewrite gives up otherwise than a second line of a deleted key asks");
  if (rewriter.GaveUp()) {
    return;
  }
  EditedDocument edited{ini::IniDocument{std::string(project)}};
  WriteMarkerKeys(edited, keys);
  const std::string expected = edited.document.Serialize();
  Require(rewritten == expected, "the rewrite differs from the document");
  Require(rewriter.Changed() == edited.changed,
          "the rewrite reports a change otherwise than the document's edits");
  Require(rewriter.Changed() || expected == project, "the rewrite misses a change of bytes");
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chapmark::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
