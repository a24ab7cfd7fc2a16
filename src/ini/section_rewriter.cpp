#include "ini/section_rewriter.h"

#include <algorithm>
#include <utility>

#include "ini/ini_line.h"
#include "ini/ini_names.h"

namespace chapmark::ini {
namespace {

// Large enough that the writes cost little beside the bytes they move.
constexpr std::size_t kOutputPieceSize = std::size_t{256} * 1024;

}  // namespace

SectionRewriter::SectionRewriter(std::string_view section, SectionEditor& editor,
                                 std::function<void(std::string_view)> write)
    : section_(section), editor_(editor), write_(std::move(write)) {
  output_.reserve(kOutputPieceSize);
}

// Lines end as `LineList` cuts them: at the first CR or LF, the break being CR LF, CR or LF.
void SectionRewriter::Take(std::string_view piece) {
  if (gaveUp_ || piece.empty()) {
    return;
  }
  std::size_t start = 0;
  if (cutLine_.ends_with('\r')) {
    // The last piece ended right after a CR: this one tells whether an LF goes with it.
    if (piece.front() == '\n') {
      cutLine_ += '\n';
      start = 1;
    }
    TakeCutLine();
  }
  if (place_ == Place::kAfter) {
    PassOn(piece.substr(start));
    return;
  }
  // The next LF and the next CR are kept, so that a file of one kind of break alone is
  // searched once for the other.
  std::size_t lineFeed = FindOrEnd(piece, '\n', start);
  std::size_t carriageReturn = FindOrEnd(piece, '\r', start);
  while (!gaveUp_) {
    if (lineFeed < start) {
      lineFeed = FindOrEnd(piece, '\n', start);
    }
    if (carriageReturn < start) {
      carriageReturn = FindOrEnd(piece, '\r', start);
    }
    const std::size_t end = std::min(lineFeed, carriageReturn);
    if (end == piece.size() || (piece[end] == '\r' && end + 1 == piece.size())) {
      cutLine_.append(piece.substr(start));
      return;
    }
    const std::size_t breakSize = piece[end] == '\r' && piece[end + 1] == '\n' ? 2 : 1;
    if (cutLine_.empty()) {
      TakeLine(piece.substr(start, end - start), piece.substr(end, breakSize));
    } else {
      cutLine_.append(piece.substr(start, end + breakSize - start));
      TakeCutLine();
    }
    start = end + breakSize;
    if (place_ == Place::kAfter) {
      PassOn(piece.substr(start));
      return;
    }
  }
}

void SectionRewriter::Finish() {
  if (!gaveUp_ && !cutLine_.empty()) {
    TakeCutLine();
  }
  if (gaveUp_) {
    return;
  }
  if (place_ == Place::kBefore) {
    PutNewLine({"[", section_, "]"});
    place_ = Place::kInside;
  }
  if (place_ == Place::kInside) {
    EndSection();
  }
  Send();
}

void SectionRewriter::TakeCutLine() {
  const std::string line = std::exchange(cutLine_, {});
  const std::string_view bytes = line;
  const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
  TakeLine(bytes.substr(0, end), bytes.substr(end));
}

void SectionRewriter::TakeLine(std::string_view content, std::string_view lineBreak) {
  std::string_view text = content;
  if (firstLine_) {
    firstLine_ = false;
    if (!lineBreak.empty()) {
      newLineBreak_ = lineBreak;
    }
    if (text.starts_with(kUtf8ByteOrderMark)) {
      text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    if (text.empty() && lineBreak.empty()) {
      // A file of nothing but a byte-order mark holds no line, not even an empty one.
      Put(content);
      return;
    }
  }
  const ParsedLine parsed = ParseLine(text);
  if (parsed.kind == LineKind::kSection) {
    if (place_ == Place::kInside) {
      EndSection();
    } else if (place_ == Place::kBefore && NamesEqual(parsed.name, section_)) {
      place_ = Place::kInside;
    }
  } else if (place_ == Place::kInside) {
    TakeSectionLine(content, parsed, lineBreak);
    return;
  }
  PutLine(content, lineBreak);
}

// A line of the section other than its header: new keys will go after the last one that is
// not blank, so blank lines are held until a later line shows they are not at its end.
void SectionRewriter::TakeSectionLine(std::string_view content, const ParsedLine& parsed,
                                      std::string_view lineBreak) {
  if (parsed.kind == LineKind::kBlank) {
    heldBlanks_.append(content).append(lineBreak);
    heldBlanksBroken_ = !lineBreak.empty();
    return;
  }
  if (parsed.kind == LineKind::kKey) {
    const KeyEdit edit = editor_.EditKey(parsed.name);
    switch (edit.kind) {
      case KeyEdit::Kind::kKeep:
        break;
      case KeyEdit::Kind::kRemove:
        changed_ = true;
        return;
      case KeyEdit::Kind::kGiveUp:
        gaveUp_ = true;
        return;
      case KeyEdit::Kind::kSetValue: {
        // The name keeps the file's spelling; indentation and spacing around "=" go.
        const std::string_view name = parsed.name;
        changed_ = changed_ || !IsKeyLine(content, name, edit.value);
        PutHeldBlanks();
        Put(name);
        Put("=");
        Put(edit.value);
        Put(lineBreak);
        lastLineBroken_ = !lineBreak.empty();
        return;
      }
    }
  }
  PutHeldBlanks();
  PutLine(content, lineBreak);
}

void SectionRewriter::EndSection() {
  editor_.AddKeys([this](std::string_view key, std::string_view value) {
    PutNewLine({key, "=", value});
  });
  PutHeldBlanks();
  place_ = Place::kAfter;
}

void SectionRewriter::PutLine(std::string_view content, std::string_view lineBreak) {
  Put(content);
  Put(lineBreak);
  lastLineBroken_ = !lineBreak.empty();
}

// A line that goes in after the last line given out, which gets a line break first if it is
// the file's last line and has none.
void SectionRewriter::PutNewLine(std::initializer_list<std::string_view> content) {
  if (!lastLineBroken_) {
    Put(newLineBreak_);
  }
  for (const std::string_view part : content) {
    Put(part);
  }
  Put(newLineBreak_);
  lastLineBroken_ = true;
  changed_ = true;
}

void SectionRewriter::PutHeldBlanks() {
  if (heldBlanks_.empty()) {
    return;
  }
  Put(heldBlanks_);
  lastLineBroken_ = heldBlanksBroken_;
  heldBlanks_.clear();
}

// Once the section has ended, the rest of the file stays as it is: no line of it needs reading.
void SectionRewriter::PassOn(std::string_view bytes) {
  Send();
  if (!bytes.empty()) {
    write_(bytes);
  }
}

void SectionRewriter::Put(std::string_view bytes) {
  output_.append(bytes);
  if (output_.size() >= kOutputPieceSize) {
    Send();
  }
}

void SectionRewriter::Send() {
  if (!output_.empty()) {
    write_(output_);
    output_.clear();
  }
}

}  // namespace chapmark::ini
