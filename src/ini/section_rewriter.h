#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ini/ini_line.h"

// Editing one section of an INI file as its bytes come, without loading the file: a large
// project is read once, in pieces, and written once. The result is byte for byte what
// `IniDocument` makes of the same edits, given as the deletions of some keys followed by
// writes to others, for as long as the editor can tell each key line's fate when it meets it.
namespace chapmark::ini {

/// What becomes of one key line of the section.
struct KeyEdit {
  enum class Kind : std::uint8_t {
    kKeep,      ///< stays as it is
    kRemove,    ///< goes, as `IniDocument::DeleteKey` takes it out
    kSetValue,  ///< gets `value`, as `IniDocument::WriteString` rewrites a key found
    kGiveUp,    ///< the line's fate depends on lines not read yet: only a document can tell
  };
  Kind kind = Kind::kKeep;
  std::string_view value;  ///< for `kSetValue`; valid until the editor is asked again
};

/// Decides, for a `SectionRewriter`, the edits of the first section of a name.
class SectionEditor {
 public:
  /// Takes a key to add and its value, neither holding CR, LF or NUL.
  using AddKey = std::function<void(std::string_view key, std::string_view value)>;

  SectionEditor() = default;
  SectionEditor(const SectionEditor&) = delete;
  SectionEditor& operator=(const SectionEditor&) = delete;
  SectionEditor(SectionEditor&&) = delete;
  SectionEditor& operator=(SectionEditor&&) = delete;
  virtual ~SectionEditor() = default;

  /// The edit of the key line named `name`, each key line of the section in file order.
  virtual KeyEdit EditKey(std::string_view name) = 0;

  /// Called once, when the section has ended: gives `add` the keys that go after its last
  /// non-blank line, in order, as `IniDocument::WriteString` adds keys it does not find.
  virtual void AddKeys(const AddKey& add) = 0;
};

/// Rewrites the first section named `section` of a file whose bytes it takes piece by piece,
/// as `editor` decides, and gives the file as edited to `write`, in pieces; a missing section
/// is added at the end, as `IniDocument::WriteString` adds one. Every line it does not edit
/// keeps its bytes; new lines end like the file's first line.
class SectionRewriter {
 public:
  SectionRewriter(std::string_view section, SectionEditor& editor,
                  std::function<void(std::string_view)> write);

  /// Takes the next piece of the file; pieces may cut lines anywhere. Ignored once the editor
  /// has given up.
  void Take(std::string_view piece);

  /// The file has ended: edits its last line and gives out all that is still held.
  void Finish();

  /// True when the editor gave up; what was given to `write` is then incomplete.
  bool GaveUp() const { return gaveUp_; }

  /// True when an edit took place: a line removed or added, or a value set that differs from
  /// the line's own, just when the document's deletions and writes report a change. The bytes
  /// may still come out as they were, as when a key is deleted and then added where it stood.
  bool Changed() const { return changed_; }

 private:
  enum class Place : std::uint8_t { kBefore, kInside, kAfter };

  void TakeCutLine();
  void TakeLine(std::string_view content, std::string_view lineBreak);
  void TakeSectionLine(std::string_view content, const ParsedLine& parsed,
                       std::string_view lineBreak);
  void EndSection();
  void PutLine(std::string_view content, std::string_view lineBreak);
  void PutNewLine(std::initializer_list<std::string_view> content);
  void PutHeldBlanks();
  void PassOn(std::string_view bytes);
  void Put(std::string_view bytes);
  void Send();

  std::string section_;
  SectionEditor& editor_;
  std::function<void(std::string_view)> write_;
  Place place_ = Place::kBefore;
  bool firstLine_ = true;
  std::string newLineBreak_ = "\r\n";
  bool lastLineBroken_ = true;  // whether the last line given out ends in a line break
  std::string cutLine_;         // the start of a line that a piece ended in
  // The blank lines of the section since its last non-blank line: new keys go before them.
  std::string heldBlanks_;
  bool heldBlanksBroken_ = true;
  std::string output_;  // gathered into pieces of a moderate size for `write_`
  bool gaveUp_ = false;
  bool changed_ = false;
};

}  // namespace chapmark::ini
