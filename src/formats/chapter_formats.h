#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"
#include "formats/list_read.h"

// The formats chapters come in, one row each, the project included: a new format is a file
// with its reader and writer and a row in the table. The rules every format shares (signs,
// order, the film's end) are checked here, once, before a writer sees the chapters.
namespace chapmark::formats {

/// The chapter list that `text`, a whole file of the format, holds, and what of it the reader
/// passed over. `rate` is the frame rate of a format that counts frames.
using ChapterReader = ListRead (*)(std::string_view text, FrameRate rate);

/// The row's reader of a format whose reader `read` takes every line it is meant to, or refuses
/// the file: it passes nothing over unsaid.
template <ChapterList (*read)(std::string_view, FrameRate)>
ListRead PassingNothingOver(std::string_view text, FrameRate rate) {
  return {.list = read(text, rate), .passedOver = std::nullopt};
}

/// The whole file of `list` in the format, all of it at once. The chapters have passed the
/// checks of the row.
using ChapterWriter = std::string (*)(const ChapterList& list, FrameRate rate);

/// The bytes of `base`, a whole file of the format, with its chapters those of `list`: the
/// format's own way of taking new chapters into an existing file.
using ChapterMerge = std::string (*)(std::string base, const ChapterList& list);

/// Whether `text`, a whole file, bears the signs of the format: what recognises it when the
/// user names no format to read.
using ChapterSigns = bool (*)(std::string_view text);

/// What a user should know about a list once it is written (a rule of the site it is meant
/// for that it breaks, say): lines of the program's words, none when all is well.
using ChapterNotes = std::vector<std::string> (*)(const ChapterList& list);

/// The order of starts a format takes.
enum class StartOrder : std::uint8_t {
  kAny,            ///< as the list holds them
  kNonDecreasing,  ///< a chapter ends where the next starts, and no end may precede its start
  kAscending,      ///< each chapter must end after it starts: no start repeats or goes back
};

/// Where a format takes the end of its last chapter from.
enum class LastEnd : std::uint8_t {
  kNone,      ///< the format has no ends
  kOptional,  ///< its own end, or the film's length when given, else the chapter's own start
  kRequired,  ///< its own end, or the film's length, which must then be given
};

struct ChapterFormat {
  std::string_view name;         ///< names the format on the command line and in output names
  std::string_view extension;    ///< the extension of its files, "." included
  ChapterReader reader;          ///< none for a format that is only written
  ChapterWriter writer;          ///< none for a format that is only read
  ChapterMerge merge = nullptr;  ///< for a format whose output is made from a file of its own
  ChapterSigns signs = nullptr;  ///< none for a format that is only written
  ChapterNotes notes = nullptr;  ///< none for a format without rules of its own
  bool titles = true;            ///< the format holds a title for each chapter
  bool signedTimes = false;      ///< a time before the film's start can be written
  StartOrder order = StartOrder::kAny;
  LastEnd lastEnd = LastEnd::kNone;
  /// The format counts frames of an editor's timeline at a rate it does not state, from the
  /// timeline's start: a run needs the rate (--fps), and markers that all lie an hour or more
  /// into the timeline are told.
  bool timeline = false;
  bool colours = false;  ///< the format holds a colour for each chapter
  bool utf16 = false;    ///< its files are UTF-16 text
  /// The DVD list's old order beside its project: its file is made, empty, before the project
  /// is read, and stays so when the project has no markers or fails. Every other output is
  /// made once, whole.
  bool emptyFileFirst = false;
};

/// Every format, in the order of the usage text.
std::span<const ChapterFormat> ChapterFormats();

/// The format of the video editor's project, whose markers the lists are made from.
const ChapterFormat& ProjectFormat();

/// The list the conversions write from a project unless told otherwise, and read into one:
/// the DVD-authoring list of time codes.
const ChapterFormat& DefaultChapterFormat();

/// The format called `name`, its letters in any case (`OGM`, `WebVTT`). Raises `EConvertError`
/// naming the known formats when there is none.
const ChapterFormat& FindChapterFormat(std::string_view name);

/// The file in `format` of `list`, made from `base` where the format merges. Raises
/// `EConvertError` when the chapters break a rule of the format's row: more than
/// `kMostChapters`, a negative time where it has no sign, a start out of its order, no end of
/// the last chapter where it needs one, or a film length before the last start.
std::string WriteChapterList(const ChapterFormat& format, const ChapterList& list, FrameRate rate,
                             std::string base = {});

/// The format whose signs `text`, a whole file named with the extension `extension` ("." and
/// all, or empty), bears. Where several do, the one whose extension it is, if there is exactly
/// one. Raises `EConvertError` naming the formats when more than one fits, and when none does:
/// a format is never guessed.
const ChapterFormat& RecognizeFormat(std::string_view text, std::string_view extension);

/// The chapters of `text`, a whole file in `format`, which can be read, and what its reader
/// passed over. Raises what its reader raises, and `EConvertError` when they are more than
/// `kMostChapters`.
ListRead ReadChapterList(const ChapterFormat& format, std::string_view text, FrameRate rate);

/// Raises `EConvertError` when `format` is only written: asked before any file is read.
void RequireReader(const ChapterFormat& format);

/// Raises `EConvertError` when `format` is only read: asked before any file is read.
void RequireWriter(const ChapterFormat& format);

}  // namespace chapmark::formats
