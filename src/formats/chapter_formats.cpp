/*
 * Keeps one table row for each chapter format and drives recognition, reading, checking and
 * writing from it: the functions branch on a row's fields, not on its name. A row is found by name
 * with `FindChapterFormat` or by content with `RecognizeFormat`, and then goes to
 * `ReadChapterList` or `WriteChapterList`. Those two call the row's functions without testing for
 * null, so `RequireReader` or `RequireWriter` has to come first where the row may lack one. Before
 * writing, a list that breaks the row's rules on signs, order or last end is refused.
 */
#include "formats/chapter_formats.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/ascii_case.h"
#include "formats/audacity_list.h"
#include "formats/chapter_count.h"
#include "formats/chapter_titles.h"
#include "formats/cue_list.h"
#include "formats/dvdlab_list.h"
#include "formats/ffmetadata_list.h"
#include "formats/matroska_list.h"
#include "formats/mp4chaps_list.h"
#include "formats/ogm_list.h"
#include "formats/podcast_list.h"
#include "formats/premiere_list.h"
#include "formats/project_list.h"
#include "formats/resolve_list.h"
#include "formats/webvtt_list.h"
#include "formats/youtube_list.h"

namespace chapmark::formats {
namespace {

// Position counts: `DefaultChapterFormat` takes the first row and `ProjectFormat` the last, so a
// new format goes in between. The order also sets how names are listed in messages. A field left
// out takes its default from `ChapterFormat`. `PassingNothingOver` fits a reader that returns a
// bare `ChapterList`, such as `ReadAudacityList`, to the `ListRead` that a row's reader yields.
constexpr std::array kChapterFormats{
    ChapterFormat{.name = "dvdlab",
                  .extension = ".txt",
                  .reader = ReadDvdlabList,
                  .writer = WriteDvdlabList,
                  .signs = LooksLikeDvdlabList,
                  .titles = false,
                  .signedTimes = true,
                  .emptyFileFirst = true},
    ChapterFormat{.name = "ffmetadata",
                  .extension = ".ffmeta",
                  .reader = PassingNothingOver<ReadFfmetadataList>,
                  .writer = WriteFfmetadataList,
                  .signs = LooksLikeFfmetadataList,
                  .notes = FfmetadataNotes,
                  .order = StartOrder::kNonDecreasing,
                  .lastEnd = LastEnd::kOptional},
    ChapterFormat{.name = "ogm",
                  .extension = ".txt",
                  .reader = PassingNothingOver<ReadOgmList>,
                  .writer = WriteOgmList,
                  .signs = LooksLikeOgmList},
    ChapterFormat{.name = "webvtt",
                  .extension = ".vtt",
                  .reader = PassingNothingOver<ReadWebvttList>,
                  .writer = WriteWebvttList,
                  .signs = LooksLikeWebvttList,
                  .order = StartOrder::kAscending,
                  .lastEnd = LastEnd::kRequired},
    ChapterFormat{.name = "youtube",
                  .extension = ".txt",
                  .reader = PassingNothingOver<ReadYoutubeList>,
                  .writer = WriteYoutubeList,
                  .signs = LooksLikeYoutubeList,
                  .notes = YoutubeNotes,
                  .order = StartOrder::kAscending},
    ChapterFormat{.name = "mp4chaps",
                  .extension = ".txt",
                  .reader = PassingNothingOver<ReadMp4chapsList>,
                  .writer = WriteMp4chapsList,
                  .signs = LooksLikeMp4chapsList},
    ChapterFormat{.name = "podcast",
                  .extension = ".json",
                  .reader = PassingNothingOver<ReadPodcastList>,
                  .writer = WritePodcastList,
                  .signs = LooksLikePodcastList,
                  .order = StartOrder::kNonDecreasing,
                  .lastEnd = LastEnd::kOptional},
    ChapterFormat{.name = "audacity",
                  .extension = ".txt",
                  .reader = PassingNothingOver<ReadAudacityList>,
                  .writer = WriteAudacityList,
                  .signs = LooksLikeAudacityList,
                  .lastEnd = LastEnd::kOptional},
    ChapterFormat{.name = "cue",
                  .extension = ".cue",
                  .reader = PassingNothingOver<ReadCueList>,
                  .writer = WriteCueList,
                  .signs = LooksLikeCueList,
                  .order = StartOrder::kAscending},
    ChapterFormat{
        .name = "matroska", .extension = ".xml", .reader = nullptr, .writer = WriteMatroskaList},
    ChapterFormat{.name = "resolve",
                  .extension = ".edl",
                  .reader = PassingNothingOver<ReadResolveList>,
                  .writer = WriteResolveList,
                  .signs = LooksLikeResolveList,
                  .timeline = true,
                  .colours = true},
    ChapterFormat{.name = "premiere",
                  .extension = ".csv",
                  .reader = PassingNothingOver<ReadPremiereList>,
                  .writer = nullptr,
                  .signs = LooksLikePremiereList,
                  .timeline = true,
                  .utf16 = true},
    ChapterFormat{.name = "wbp",
                  .extension = ".wbp",
                  .reader = ReadProjectList,
                  .writer = WriteProjectList,
                  .merge = MergeProjectList,
                  .signs = LooksLikeProject,
                  .titles = false,
                  .signedTimes = true},
};

// Looks at starts alone, not at ends, and raises at the first one below zero; a start of exactly 0
// passes. Messages count chapters from one, hence `index + 1`.
void CheckSigns(const ChapterFormat& format, const ChapterList& list) {
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    if (list.chapters[index].start < 0) {
      RaiseInvalidInput(language::Message(
          "%s liegt vor dem Filmanfang; das Kapitelformat %s kennt keine negativen Zeiten",
          {language::Words(ChapterName(index + 1)), language::Words(format.name)}));
    }
  }
}

void CheckOrder(const ChapterFormat& format, const ChapterList& list) {
  if (format.order == StartOrder::kAny) {
    return;
  }
  const bool ascending = format.order == StartOrder::kAscending;
  // Comparing neighbours settles the order of the whole list. Starting at 1 lets an empty list or
  // a single chapter pass.
  for (std::size_t index = 1; index < list.chapters.size(); ++index) {
    const Ticks start = list.chapters[index].start;
    const Ticks previous = list.chapters[index - 1].start;
    // Starts of 10 s and 10 s pass under `kNonDecreasing` but are refused under `kAscending`.
    if (start < previous || (ascending && start == previous)) {
      // `Message` does the translating, after the choice is made; `Translatable` only marks both
      // literals for the catalogue. Both texts take the later chapter first, then the earlier one,
      // then the format.
      RaiseInvalidInput(language::Message(
          ascending ? language::Translatable("%s beginnt nicht nach %s; das Kapitelformat %s "
                                             "verlangt aufsteigende Anf\xE4nge")
                    : language::Translatable("%s beginnt vor %s; das Kapitelformat %s verlangt "
                                             "aufsteigende Anf\xE4nge"),
          {language::Words(ChapterName(index + 1)), language::Words(ChapterName(index)),
           language::Words(format.name)}));
    }
  }
}

void CheckLastEnd(const ChapterFormat& format, const ChapterList& list) {
  // False for an empty list, so a format with `kRequired` refuses an empty list too unless the
  // film's length is given.
  const bool ownEnd = !list.chapters.empty() && list.chapters.back().end;
  if (format.lastEnd == LastEnd::kRequired && !list.length && !ownEnd) {
    RaiseInvalidInput(language::Message(
        "Das Kapitelformat %s braucht die Filml\xE4nge (Option -d) als Ende des letzten Kapitels",
        {language::Words(format.name)}));
  }
  // The length matters only where it has to serve as the last chapter's end. A last chapter with
  // an end of its own is not compared with the length.
  if (format.lastEnd == LastEnd::kNone || !list.length || list.chapters.empty() || ownEnd) {
    return;
  }
  // The last chapter ends at the film's end: an end that is not after its start (or, where a
  // chapter may be empty, before it) makes a list its tools refuse.
  const bool endsTooEarly = format.order == StartOrder::kAscending
                                ? *list.length <= list.chapters.back().start
                                : *list.length < list.chapters.back().start;
  // With the last start and the length both at 60 s, "webvtt" is refused because its starts must
  // ascend, while "podcast" accepts the empty last chapter.
  if (endsTooEarly) {
    RaiseInvalidInput(language::Message(
        format.order == StartOrder::kAscending
            ? language::Translatable("Die Filml\xE4nge endet nicht nach dem Anfang des letzten "
                                     "Kapitels")
            : language::Translatable("Die Filml\xE4nge endet vor dem Anfang des letzten Kapitels"),
        {}));
  }
}

}  // namespace

std::span<const ChapterFormat> ChapterFormats() {
  return kChapterFormats;
}

const ChapterFormat& DefaultChapterFormat() {
  return kChapterFormats.front();
}

// Returns the table's own row, so the reference stays valid for the whole run.
const ChapterFormat& FindChapterFormat(std::string_view name) {
  std::string known;
  for (const ChapterFormat& format : kChapterFormats) {
    if (SameButForCase(format.name, name)) {
      return format;
    }
    // Collects the names passed over, so that after a failed search `known` lists the whole table
    // in its order, starting "dvdlab, ffmetadata".
    known.append(known.empty() ? "" : ", ").append(format.name);
  }
  RaiseInvalidInput(language::Message("'%s' ist kein bekanntes Kapitelformat; bekannt sind: %s",
                                      {language::User(name), language::Words(known)}));
}

const ChapterFormat& ProjectFormat() {
  return kChapterFormats.back();
}

// `base` is used only by a row with `merge`, and `rate` only by one without. The row "wbp" has
// both functions, so here its list goes through `merge` and not through `writer`.
std::string WriteChapterList(const ChapterFormat& format, const ChapterList& list, FrameRate rate,
                             std::string base) {
  // The count comes first, before the checks that walk the list.
  RequireFewEnoughChapters(list.chapters.size());
  if (!format.signedTimes) {
    CheckSigns(format, list);
  }
  // The order is settled before `CheckLastEnd`, so for a format that demands an order the last
  // chapter it looks at is also the latest.
  CheckOrder(format, list);
  CheckLastEnd(format, list);
  return format.merge != nullptr ? format.merge(std::move(base), list) : format.writer(list, rate);
}

// Each row with `signs` is tried rather than stopping at the first fit, so that an ambiguous text
// is noticed. A row without `signs`, such as "matroska", is never recognized. A single fit wins
// whatever the extension says.
const ChapterFormat& RecognizeFormat(std::string_view text, std::string_view extension) {
  std::vector<const ChapterFormat*> fitting;
  for (const ChapterFormat& format : kChapterFormats) {
    if (format.signs != nullptr && format.signs(text)) {
      // The pointer leads into the static table, so the row returned outlives `fitting`.
      fitting.push_back(&format);
    }
  }
  if (fitting.empty()) {
    RaiseInvalidInput(language::Message(
        "Das Format der Eingabe ist nicht zu erkennen; die Option --from nennt es", {}));
  }
  const auto named = [extension](const ChapterFormat* format) {
    return SameButForCase(format->extension, extension);
  };
  // The extension, dot included, decides only when exactly one fitting row has it. A text that
  // fits "youtube" and "cue" is taken as "cue" for ".cue"; one that fits "ogm" and "mp4chaps"
  // stays undecided for ".txt", which both rows carry.
  if (fitting.size() > 1 && std::count_if(fitting.begin(), fitting.end(), named) == 1) {
    return **std::find_if(fitting.begin(), fitting.end(), named);
  }
  if (fitting.size() > 1) {
    std::string names;
    // Stops before the last name, which the message joins with its own word: "ogm, youtube" and
    // then "mp4chaps".
    for (std::size_t index = 0; index + 1 < fitting.size(); ++index) {
      names.append(index == 0 ? "" : ", ").append(fitting[index]->name);
    }
    RaiseInvalidInput(language::Message(
        "Die Eingabe passt zu den Formaten %s und %s; die Option --from w\xE4hlt eines",
        {language::Words(names), language::Words(fitting.back()->name)}));
  }
  return *fitting.front();
}

ListRead ReadChapterList(const ChapterFormat& format, std::string_view text, FrameRate rate) {
  ListRead read = format.reader(text, rate);
  // The count is known only once the reader has built the whole list, so the limit bounds what is
  // passed on and not what the reader itself holds.
  RequireFewEnoughChapters(read.list.chapters.size());
  return read;
}

// Needed for "matroska", whose reader is null. Rows from `RecognizeFormat` have a reader, since
// each row with `signs` also has one.
void RequireReader(const ChapterFormat& format) {
  if (format.reader == nullptr) {
    RaiseInvalidInput(
        language::Message("Das Kapitelformat %s kann nur geschrieben, nicht gelesen werden",
                          {language::Words(format.name)}));
  }
}

// Needed for "premiere", whose writer is null. Only `writer` is tested, so a row that has just
// `merge` would be refused as well.
void RequireWriter(const ChapterFormat& format) {
  if (format.writer == nullptr) {
    RaiseInvalidInput(
        language::Message("Das Kapitelformat %s kann nur gelesen, nicht geschrieben werden",
                          {language::Words(format.name)}));
  }
}

}  // namespace chapmark::formats
