#include "ini/line_list.h"

#include <new>
#include <utility>

#include "ini/ini_line.h"

namespace chapmark::ini {
namespace {

// Pieces larger than this go to the writer as they are; smaller ones are gathered up to it,
// so that a file of many edited lines is not written a line at a time.
constexpr std::size_t kGatheredPiece = std::size_t{64} * 1024;

class PieceGatherer {
 public:
  explicit PieceGatherer(const std::function<void(std::string_view)>& write) : write_(write) {}
  PieceGatherer(const PieceGatherer&) = delete;
  PieceGatherer& operator=(const PieceGatherer&) = delete;
  ~PieceGatherer() = default;

  void Put(std::string_view bytes) {
    if (gathered_.size() + bytes.size() > kGatheredPiece) {
      Flush();
    }
    if (bytes.size() >= kGatheredPiece) {
      write_(bytes);
    } else {
      gathered_ += bytes;
    }
  }

  void Flush() {
    if (!gathered_.empty()) {
      write_(gathered_);
      gathered_.clear();
    }
  }

 private:
  const std::function<void(std::string_view)>& write_;
  std::string gathered_;
};

// The position of the first `byte` in `text` from `start` on, or the size of `text`.
// A search for each LF: the compilers' own loop for counting bytes adds them up in 64-bit
// lanes and takes several times as long over a large file.
std::size_t CountLineFeeds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

LineList::LineList(std::string bytes) {
  const std::string_view text = Store(std::move(bytes));
  std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  byteOrderMark_ = text.substr(0, start);
  lines_.reserve(CountLineFeeds(text) + 1);
  // A line ends at its first CR or LF. Searching for each byte alone is fast; the next LF is
  // kept, so that a file broken by CR alone is still read in one pass.
  std::size_t lineFeed = FindOrEnd(text, '\n', start);
  while (start < text.size()) {
    if (lineFeed < start) {
      lineFeed = FindOrEnd(text, '\n', start);
    }
    const std::size_t end = FindOrEnd(text.substr(0, lineFeed), '\r', start);
    Line line{text.substr(start, end - start)};
    line.asRead = true;
    start = end;
    if (start < text.size() && text[start] == '\r') {
      ++start;
      line.lineBreak = LineBreak::kCr;
    }
    if (start < text.size() && text[start] == '\n') {
      ++start;
      line.lineBreak = line.lineBreak == LineBreak::kCr ? LineBreak::kCrLf : LineBreak::kLf;
    }
    line.previous = last_;
    Link(line);
  }
  if (first_ != kNoLine && lines_[first_].lineBreak != LineBreak::kNone) {
    newLineBreak_ = lines_[first_].lineBreak;
  }
}

void LineList::SetContent(LineId line, std::string content) {
  lines_[line].content = Store(std::move(content));
  lines_[line].asRead = false;
}

LineId LineList::InsertAfter(LineId line, std::string content) {
  if (line != kNoLine && lines_[line].lineBreak == LineBreak::kNone) {
    lines_[line].lineBreak = newLineBreak_;
    lines_[line].asRead = false;
  }
  return Link({Store(std::move(content)), line, kNoLine, newLineBreak_});
}

void LineList::Remove(LineId line) {
  const Line& gone = lines_[line];
  (gone.previous == kNoLine ? first_ : lines_[gone.previous].next) = gone.next;
  (gone.next == kNoLine ? last_ : lines_[gone.next].previous) = gone.previous;
}

void LineList::WriteTo(const std::function<void(std::string_view)>& write) const {
  PieceGatherer pieces(write);
  // Bytes of the file read that follow one another there as they do in the list.
  std::string_view run = byteOrderMark_;
  for (LineId id = first_; id != kNoLine; id = lines_[id].next) {
    const Line& line = lines_[id];
    const std::size_t breakSize = BreakBytes(line.lineBreak).size();
    if (line.asRead && run.data() + run.size() == line.content.data()) {
      run = {run.data(), run.size() + line.content.size() + breakSize};
      continue;
    }
    pieces.Put(run);
    if (line.asRead) {
      run = {line.content.data(), line.content.size() + breakSize};
    } else {
      run = {};
      pieces.Put(line.content);
      pieces.Put(BreakBytes(line.lineBreak));
    }
  }
  pieces.Put(run);
  pieces.Flush();
}

std::string LineList::Join() const {
  std::string bytes;
  WriteTo([&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

std::string_view LineList::BreakBytes(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kLf:
      return "\n";
    case LineBreak::kCrLf:
      return "\r\n";
    case LineBreak::kNone:
      break;
  }
  return {};
}

std::string_view LineList::Store(std::string content) {
  return storage_.emplace_back(std::move(content));
}

// Puts `line` into the list after `line.previous` (first when that is kNoLine), taking the
// place of whatever followed there.
LineId LineList::Link(Line line) {
  if (lines_.size() >= kNoLine) {
    throw std::bad_alloc();
  }
  const auto id = static_cast<LineId>(lines_.size());
  line.next = line.previous == kNoLine ? first_ : lines_[line.previous].next;
  (line.previous == kNoLine ? first_ : lines_[line.previous].next) = id;
  (line.next == kNoLine ? last_ : lines_[line.next].previous) = id;
  lines_.push_back(line);
  return id;
}

}  // namespace chapmark::ini
