// The project-file layer: arbitrary bytes loaded, a sequence of reads, writes and deletions
// applied both to the document and to a plain model of it, the result saved, compared with the
// model byte for byte, and loaded again. The document is moved once it is loaded, as its
// callers may move it, so that its lines must not depend on where it stands.
//
// The input is the file, then a line "--edits--", then one edit a line:
//   r<section>|<key>            read          R<n>            read the n-th name known
//   w<section>|<key>|<value>    write         W<n>|<value>    write the n-th name known
//   d<section>|<key>            delete        D<n>            delete the n-th name known
// The names known are the keys of the file in their order, then those written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finding.h"
#include "ini/ini_document.h"
#include "ini/ini_line.h"
#include "ownutils/split_fields.h"

namespace chapmark::fuzz {
namespace {

using std::string_view_literals::operator""sv;

constexpr std::string_view kEditsMarker = "\n--edits--\n";
constexpr std::string_view kAbsent = "\n(absent)";  // no value can hold a line break
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct RawLine {
  std::string_view content;
  std::string_view lineBreak;
};

struct RawFile {
  std::string_view byteOrderMark;
  std::vector<RawLine> lines;
};

// A line ends at CR LF, LF or CR; a last line without a break counts.
RawFile SplitLines(std::string_view bytes) {
  RawFile file;
  if (bytes.starts_with(kByteOrderMark)) {
    file.byteOrderMark = bytes.substr(0, kByteOrderMark.size());
    bytes.remove_prefix(kByteOrderMark.size());
  }
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::size_t breakSize = 0;
    if (bytes.substr(end).starts_with("\r\n")) {
      breakSize = 2;
    } else if (end < bytes.size()) {
      breakSize = 1;
    }
    file.lines.push_back({bytes.substr(0, end), bytes.substr(end, breakSize)});
    bytes.remove_prefix(end + breakSize);
  }
  return file;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(key) + '=' + std::string(value);
}

std::string ValueOf(std::string_view keyLine) {
  return std::string(ini::ParseLine(keyLine).value);
}

// The names and values the document promises to write; anything else it refuses.
bool IsWritableName(std::string_view name) {
  return name.find_first_of("=[]\r\n\0"sv) == std::string_view::npos &&
         ini::TrimIniBlanks(name) == name;
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
  return IsWritableName(section) && IsWritableName(key) && !key.starts_with(';') &&
         value.find_first_of("\r\n\0"sv) == std::string_view::npos;
}

// A value the reader takes as it is: no blanks to trim, no quotes to strip, no NUL.
bool ReadsAsItIs(std::string_view value) {
  return ini::TrimIniBlanks(value) == value && ini::StripQuotes(value) == value;
}

// The document as a plain list of lines, each with its own break, and for each key of the
// first section of each name the lines that hold it in their order, the first being the one
// read. It reads lines and matches names by the rules of ini_line.h, as the document does, so
// that what it checks is the document built on them. The edits follow the documented rules: a
// rewritten line keeps its break, a new key goes right after the last non-blank line of its section
// and a new section at the end, and a line without a break gains the break of new lines once a line
// follows it.
class Model {
 public:
  struct Line {
    std::string content;
    std::string lineBreak;
  };
  using LineRef = std::list<Line>::iterator;
  struct Key {
    std::string section;
    std::string key;
    std::deque<LineRef> lines;
  };

  explicit Model(const RawFile& file)
      : byteOrderMark_(file.byteOrderMark),
        newLineBreak_(file.lines.empty() || file.lines.front().lineBreak.empty()
                          ? "\r\n"
                          : file.lines.front().lineBreak) {
    std::optional<std::string> current;
    for (const RawLine& raw : file.lines) {
      const LineRef line =
          lines_.insert(lines_.end(), {std::string(raw.content), std::string(raw.lineBreak)});
      const ini::ParsedLine parsed = ini::ParseLine(raw.content);
      if (parsed.kind == ini::LineKind::kSection) {
        const bool first = headers_.try_emplace(ini::FoldedName(parsed.name), line).second;
        current = first ? std::optional(std::string(parsed.name)) : std::nullopt;
      } else if (parsed.kind == ini::LineKind::kKey && current.has_value()) {
        Find(*current, parsed.name).lines.push_back(line);
      }
    }
  }

  std::string Read(std::string_view section, std::string_view key) const {
    const auto found = keys_.find(Id(section, key));
    return found == keys_.end() || found->second.lines.empty()
               ? std::string(kAbsent)
               : ValueOf(found->second.lines.front()->content);
  }

  // Returns whether a byte changes.
  bool Write(std::string_view section, std::string_view key, std::string_view value) {
    const auto [known, added] = headers_.try_emplace(ini::FoldedName(section), lines_.end());
    if (added) {
      known->second = InsertBefore(lines_.end(), "[" + std::string(section) + "]");
    }
    Key& entry = Find(section, key);
    if (entry.lines.empty()) {
      const LineRef anchor = LastNonBlankOf(known->second);
      entry.lines.push_back(InsertBefore(std::next(anchor), KeyLine(key, value)));
      return true;
    }
    Line& line = *entry.lines.front();
    std::string content = KeyLine(ini::ParseLine(line.content).name, value);
    if (content == line.content) {
      return false;
    }
    line.content = std::move(content);
    return true;
  }

  // Returns whether a line goes.
  bool Delete(std::string_view section, std::string_view key) {
    const auto found = keys_.find(Id(section, key));
    if (found == keys_.end() || found->second.lines.empty()) {
      return false;
    }
    lines_.erase(found->second.lines.front());
    found->second.lines.pop_front();
    return true;
  }

  /// The names of the keys in the order they became known.
  const std::vector<const Key*>& Names() const { return names_; }

  /// The file the document must save.
  std::string Bytes() const {
    std::string bytes(byteOrderMark_);
    for (const Line& line : lines_) {
      bytes += line.content + line.lineBreak;
    }
    return bytes;
  }

 private:
  static std::string Id(std::string_view section, std::string_view key) {
    return ini::FoldedName(section) + '\n' + ini::FoldedName(key);
  }

  Key& Find(std::string_view section, std::string_view key) {
    auto [found, added] = keys_.try_emplace(Id(section, key));
    if (added) {
      found->second.section = section;
      found->second.key = key;
      names_.push_back(&found->second);
    }
    return found->second;
  }

  // The last line from `header` up to the next header that is not blank.
  LineRef LastNonBlankOf(LineRef header) {
    LineRef last = header;
    for (LineRef line = std::next(header); line != lines_.end(); ++line) {
      const ini::LineKind kind = ini::ParseLine(line->content).kind;
      if (kind == ini::LineKind::kSection) {
        break;
      }
      if (kind != ini::LineKind::kBlank) {
        last = line;
      }
    }
    return last;
  }

  LineRef InsertBefore(LineRef position, std::string content) {
    if (position != lines_.begin() && std::prev(position)->lineBreak.empty()) {
      std::prev(position)->lineBreak = newLineBreak_;
    }
    return lines_.insert(position, {std::move(content), newLineBreak_});
  }

  std::string byteOrderMark_;
  std::string newLineBreak_;
  std::list<Line> lines_;
  std::map<std::string, LineRef> headers_;  // of the first section of each name, by folded name
  std::map<std::string, Key> keys_;
  std::vector<const Key*> names_;
};

struct Edit {
  char kind = 'r';
  std::string section;
  std::string key;
  std::string value;
};

// Resolves "<n>" and "<n>|<value>" against the names known; nothing when none is.
std::optional<Edit> KnownNameEdit(char kind, std::string_view rest, const Model& model) {
  if (model.Names().empty()) {
    return std::nullopt;
  }
  const std::size_t bar = std::min(rest.find('|'), rest.size());
  std::size_t index = 0;
  for (const char c : rest.substr(0, bar)) {
    index = (c >= '0' && c <= '9') ? index * 10 + static_cast<std::size_t>(c - '0') : index;
    index %= model.Names().size();
  }
  const Model::Key& name = *model.Names()[index];
  return Edit{static_cast<char>(kind - 'A' + 'a'), name.section, name.key,
              std::string(rest.substr(std::min(bar + 1, rest.size())))};
}

std::optional<Edit> ParseEdit(std::string_view line, const Model& model) {
  if (line.empty()) {
    return std::nullopt;
  }
  const char kind = line.front();
  line.remove_prefix(1);
  if (kind == 'R' || kind == 'W' || kind == 'D') {
    return KnownNameEdit(kind, line, model);
  }
  if (kind != 'r' && kind != 'w' && kind != 'd') {
    return std::nullopt;
  }
  Edit edit;
  edit.kind = kind;
  const std::size_t firstBar = std::min(line.find('|'), line.size());
  edit.section = line.substr(0, firstBar);
  line.remove_prefix(std::min(firstBar + 1, line.size()));
  const std::size_t secondBar = std::min(line.find('|'), line.size());
  edit.key = line.substr(0, secondBar);
  edit.value = line.substr(std::min(secondBar + 1, line.size()));
  return edit;
}

// Whether `document` reads `key` as `model` does, with either look-up.
bool ReadsAsModel(const ini::IniDocument& document, const Model& model, std::string_view section,
                  std::string_view key) {
  const std::string expected = model.Read(section, key);
  return document.ReadString(section, key, kAbsent) == expected &&
         document.FindValue(section, key).value_or(std::string(kAbsent)) == expected;
}

void Apply(const Edit& edit, ini::IniDocument& document, Model& model) {
  if (edit.kind == 'r') {
    Require(ReadsAsModel(document, model, edit.section, edit.key), "a read differs from the model");
  } else if (edit.kind == 'd') {
    Require(document.DeleteKey(edit.section, edit.key) == model.Delete(edit.section, edit.key),
            "a deletion reports otherwise than the model");
    Require(ReadsAsModel(document, model, edit.section, edit.key),
            "a deleted key reads otherwise than the model");
  } else if (!IsWritable(edit.section, edit.key, edit.value)) {
    const std::string before = document.Serialize();
    bool refused = false;
    try {
      document.WriteString(edit.section, edit.key, edit.value);
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    Require(refused, "a name or value that cannot be written is taken");
    Require(document.Serialize() == before, "a refused write changes the document");
  } else {
    Require(document.WriteString(edit.section, edit.key, edit.value) ==
                model.Write(edit.section, edit.key, edit.value),
            "a write reports otherwise than the model");
    const std::string read = document.ReadString(edit.section, edit.key, kAbsent);
    Require(read == model.Read(edit.section, edit.key), "a written key reads otherwise");
    Require(!ReadsAsItIs(edit.value) || read == edit.value, "a written value does not read back");
  }
}

void CheckReads(const ini::IniDocument& document, const Model& model) {
  for (const Model::Key* key : model.Names()) {
    Require(ReadsAsModel(document, model, key->section, key->key),
            "a key reads otherwise than the model after loading");
  }
}

void FuzzOne(std::string_view input) {
  const std::size_t marker = std::min(input.find(kEditsMarker), input.size());
  const std::string_view bytes = input.substr(0, marker);
  const std::string_view edits = input.substr(std::min(marker + kEditsMarker.size(), input.size()));

  Model model(SplitLines(bytes));
  std::optional<ini::IniDocument> loaded(std::in_place, std::string(bytes));
  ini::IniDocument document(std::move(*loaded));
  loaded.reset();
  CheckReads(document, model);
  for (const std::string_view line : ownUtils::SplitFields(edits, '\n', false)) {
    if (const std::optional<Edit> edit = ParseEdit(line, model)) {
      Apply(*edit, document, model);
    }
  }
  const std::string saved = document.Serialize();
  // Every line no edit touched is in the model as it was read, so this also holds them byte
  // for byte and in their order.
  Require(saved == model.Bytes(), "the saved file differs from the model");
  const ini::IniDocument reloaded{std::string(saved)};
  Require(reloaded.Serialize() == saved, "loading and saving again changes the file");
  CheckReads(reloaded, model);
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chapmark::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
