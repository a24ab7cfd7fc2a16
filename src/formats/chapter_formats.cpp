#include "formats/chapter_formats.h"

#include <array>
#include <cstddef>

#include "errors/error.h"
#include "formats/chapter_count.h"
#include "formats/dvdlab_list.h"
#include "formats/ffmetadata_list.h"
#include "formats/matroska_list.h"
#include "formats/mp4chaps_list.h"
#include "formats/ogm_list.h"
#include "formats/webvtt_list.h"
#include "formats/youtube_list.h"

namespace chapmark::formats {
namespace {

constexpr std::array kChapterFormats{
    ChapterFormat{.name = "dvdlab",
                  .extension = ".txt",
                  .reader = ReadDvdlabList,
                  .writer = WriteDvdlabList,
                  .notes = nullptr,
                  .signedPositions = true,
                  .emptyFileFirst = true},
    ChapterFormat{.name = "ffmetadata",
                  .extension = ".ffmeta",
                  .reader = ReadFfmetadataList,
                  .writer = WriteFfmetadataList,
                  .notes = nullptr,
                  .order = StartOrder::kNonDecreasing,
                  .lastEnd = LastEnd::kOptional},
    ChapterFormat{.name = "ogm",
                  .extension = ".txt",
                  .reader = ReadOgmList,
                  .writer = WriteOgmList,
                  .notes = nullptr},
    ChapterFormat{.name = "webvtt",
                  .extension = ".vtt",
                  .reader = ReadWebvttList,
                  .writer = WriteWebvttList,
                  .notes = nullptr,
                  .signedPositions = false,
                  .order = StartOrder::kAscending,
                  .lastEnd = LastEnd::kRequired},
    ChapterFormat{.name = "youtube",
                  .extension = ".txt",
                  .reader = ReadYoutubeList,
                  .writer = WriteYoutubeList,
                  .notes = YoutubeNotes,
                  .order = StartOrder::kAscending},
    ChapterFormat{.name = "mp4chaps",
                  .extension = ".txt",
                  .reader = ReadMp4chapsList,
                  .writer = WriteMp4chapsList,
                  .notes = nullptr},
    ChapterFormat{.name = "matroska",
                  .extension = ".xml",
                  .reader = nullptr,
                  .writer = WriteMatroskaList,
                  .notes = nullptr,
                  .signedPositions = false,
                  .order = StartOrder::kAny,
                  .lastEnd = LastEnd::kNone},
};

// "Kapitel <number>", counted from 1 as the titles of written chapters are.
console::Text ChapterNamed(std::size_t index) {
  return console::Text("Kapitel " + std::to_string(index + 1));
}

void CheckSigns(const ChapterFormat& format, std::span<const Position> positions) {
  for (std::size_t index = 0; index < positions.size(); ++index) {
    if (positions[index] < 0) {
      RaiseInvalidInput(ChapterNamed(index)
                            .AddWords(" liegt vor dem Filmanfang; das Kapitelformat ")
                            .AddWords(format.name)
                            .AddWords(" kennt keine negativen Zeiten"));
    }
  }
}

void CheckOrder(const ChapterFormat& format, std::span<const Position> positions) {
  if (format.order == StartOrder::kAny) {
    return;
  }
  const bool ascending = format.order == StartOrder::kAscending;
  for (std::size_t index = 1; index < positions.size(); ++index) {
    const Position previous = positions[index - 1];
    if (positions[index] < previous || (ascending && positions[index] == previous)) {
      RaiseInvalidInput(ChapterNamed(index)
                            .AddWords(ascending ? " beginnt nicht nach " : " beginnt vor ")
                            .AddWords(ChapterNamed(index - 1).Bytes())
                            .AddWords("; das Kapitelformat ")
                            .AddWords(format.name)
                            .AddWords(" verlangt aufsteigende Anf\xE4nge"));
    }
  }
}

void CheckLastEnd(const ChapterFormat& format, std::span<const Position> positions,
                  const ChapterTiming& timing) {
  if (format.lastEnd == LastEnd::kRequired && !timing.duration) {
    RaiseInvalidInput(console::Text("Das Kapitelformat ")
                          .AddWords(format.name)
                          .AddWords(" braucht die Filml\xE4nge (Option -d) als Ende des "
                                    "letzten Kapitels"));
  }
  if (format.lastEnd == LastEnd::kNone || !timing.duration || positions.empty()) {
    return;
  }
  // The last chapter ends at the film's end: an end that is not after its start (or, where a
  // chapter may be empty, before it) makes a list its tools refuse.
  const bool endsTooEarly = format.order == StartOrder::kAscending
                                ? *timing.duration <= positions.back()
                                : *timing.duration < positions.back();
  if (endsTooEarly) {
    RaiseInvalidInput(console::Text("Die Filml\xE4nge endet ")
                          .AddWords(format.order == StartOrder::kAscending ? "nicht nach" : "vor")
                          .AddWords(" dem Anfang des letzten Kapitels"));
  }
}

}  // namespace

std::span<const ChapterFormat> ChapterFormats() {
  return kChapterFormats;
}

const ChapterFormat& DefaultChapterFormat() {
  return kChapterFormats.front();
}

const ChapterFormat& FindChapterFormat(std::string_view name) {
  std::string known;
  for (const ChapterFormat& format : kChapterFormats) {
    if (format.name == name) {
      return format;
    }
    known.append(known.empty() ? "" : ", ").append(format.name);
  }
  RaiseInvalidInput(console::Text("'")
                        .AddUserBytes(name)
                        .AddWords("' ist kein bekanntes Kapitelformat; bekannt sind: ")
                        .AddWords(known));
}

std::string WriteChapterList(const ChapterFormat& format, std::span<const Position> positions,
                             const ChapterTiming& timing) {
  RequireFewEnoughChapters(positions.size());
  if (!format.signedPositions) {
    CheckSigns(format, positions);
  }
  CheckOrder(format, positions);
  CheckLastEnd(format, positions, timing);
  return format.writer(positions, timing);
}

std::vector<Position> ReadChapterList(const ChapterFormat& format, std::string_view text,
                                      FrameRate rate) {
  std::vector<Position> positions = format.reader(text, rate);
  RequireFewEnoughChapters(positions.size());
  return positions;
}

void RequireReader(const ChapterFormat& format) {
  if (format.reader == nullptr) {
    RaiseInvalidInput(console::Text("Das Kapitelformat ")
                          .AddWords(format.name)
                          .AddWords(" kann nur geschrieben, nicht gelesen werden"));
  }
}

}  // namespace chapmark::formats
