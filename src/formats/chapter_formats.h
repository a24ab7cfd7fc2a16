#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter_timing.h"
#include "formats/frame_rate.h"

// The formats a chapter list can have, one row each: a new format is a file with its reader
// and writer and a row in the table. The rules every format shares (signs, order, the film's
// end) are checked here, once, before a writer sees the positions.
namespace chapmark::formats {

/// The positions of the chapters of `text`, a whole chapter list, in order.
using ChapterReader = std::vector<Position> (*)(std::string_view text, FrameRate rate);

/// The whole chapter list of `positions`, all of them at once, as a format that gives each
/// chapter its end takes it from the next. The positions have passed the checks of the row.
using ChapterWriter = std::string (*)(std::span<const Position> positions,
                                      const ChapterTiming& timing);

/// What a user should know about a list once it is written (a rule of the site it is meant
/// for that it breaks, say): lines of the program's words, none when all is well.
using ChapterNotes = std::vector<std::string> (*)(std::span<const Position> positions,
                                                  const ChapterTiming& timing);

/// The order of starts a format takes.
enum class StartOrder : std::uint8_t {
  kAny,            ///< as the project holds them
  kNonDecreasing,  ///< a chapter ends where the next starts, and no end may precede its start
  kAscending,      ///< each chapter must end after it starts: no start repeats or goes back
};

/// Where a format takes the end of its last chapter from.
enum class LastEnd : std::uint8_t {
  kNone,      ///< the format has no ends
  kOptional,  ///< the film's length when given, else the chapter's own start
  kRequired,  ///< the film's length, which must be given
};

struct ChapterFormat {
  std::string_view name;       ///< names the format; "_<name>.wbp" ends a project made from it
  std::string_view extension;  ///< the extension of a chapter list, "." included
  ChapterReader reader;        ///< none for a format that is only written
  ChapterWriter writer;
  ChapterNotes notes;            ///< none for a format without rules of its own
  bool signedPositions = false;  ///< a position before the film's start can be written
  StartOrder order = StartOrder::kAny;
  LastEnd lastEnd = LastEnd::kNone;
  /// The DVD list's old order: its file is made, empty, before the project is read, and stays
  /// so when the project has no markers or fails. Every other list is made once, whole.
  bool emptyFileFirst = false;
};

/// Every format, in the order of the usage text.
std::span<const ChapterFormat> ChapterFormats();

/// The format the conversions use unless told otherwise: the DVD-authoring list of time codes.
const ChapterFormat& DefaultChapterFormat();

/// The format called `name`. Raises `EConvertError` naming the known formats when there is
/// none.
const ChapterFormat& FindChapterFormat(std::string_view name);

/// The chapter list in `format` of `positions`. Raises `EConvertError` when the positions
/// break a rule of the format's row: more than `kMostChapters`, a negative position where it
/// has no sign, a start out of
/// its order, no film length where it needs one, or a film length before the last start.
std::string WriteChapterList(const ChapterFormat& format, std::span<const Position> positions,
                             const ChapterTiming& timing);

/// The positions of the chapter list `text` in `format`, which can be read. Raises what its
/// reader raises, and `EConvertError` when they are more than `kMostChapters`.
std::vector<Position> ReadChapterList(const ChapterFormat& format, std::string_view text,
                                      FrameRate rate);

/// Raises `EConvertError` when `format` is only written: asked before any file is read.
void RequireReader(const ChapterFormat& format);

}  // namespace chapmark::formats
