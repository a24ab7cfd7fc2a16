#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_formats.h"
#include "ownutils/path_names.h"
#include "ownutils/placeholder_file.h"
#include "platform/platform.h"
#include "program/conversion_files.h"
#include "program/conversions.h"
#include "program/marker_selection.h"
#include "program/run_notes.h"

namespace chapmark {
namespace {

// The media of a list from an audio editor's labels, as it exports its audio by default.
constexpr std::string_view kDefaultMediaExtension = ".wav";

// The project's own row: merged from its base, and named ".wbp" whatever it is made from.
bool IsProject(const formats::ChapterFormat& format) {
  return &format == &formats::ProjectFormat();
}

// A project that cannot be made is reported as the INI write error of the name chosen before
// the inputs were read, as projects always have been.
[[noreturn]] void RaiseProjectNotMade(std::string_view reportedName, const Error& /*cause*/) {
  RaiseIniFileException(reportedName);
}

[[noreturn]] void RaiseListNotMade(std::string_view reportedName, const Error& cause) {
  RaiseFileNotMade(reportedName, cause);
}

// The project the chapters merge into: the one chosen, which must exist, or the one of the
// input's base name, which may be missing; standard input has none.
std::optional<platform::FileContents> ReadProject(const ConversionFiles& files,
                                                  const ConversionOptions& options) {
  if (options.project) {
    const std::string project = platform::WorkingPath(*options.project);
    if (!files.standardInput &&
        platform::AbsolutePath(project) == platform::AbsolutePath(files.workingInput)) {
      RaiseInvalidInput(language::Message("'%s' kann nicht Kapitelliste und Projekt zugleich sein",
                                          {language::User(platform::AbsolutePath(project))}));
    }
    if (!FileFound(project)) {
      RaiseChosenProjectMissing(platform::AbsolutePath(project));
    }
    return ReadTextFile(project, kMostProjectLines);
  }
  if (files.standardInput) {
    return std::nullopt;
  }
  // A project that exists but cannot be read, or one that may exist where the system cannot
  // tell, is an error, not a missing project.
  const std::string projectPath =
      ownUtils::ChangeFileExt(files.workingInput, formats::ProjectFormat().extension);
  if (FileFound(projectPath)) {
    return ReadTextFile(projectPath, kMostProjectLines);
  }
  return std::nullopt;
}

// The most lines of an input in `format`: a project's line costs more than a list's, kept to be
// written back and indexed.
std::size_t MostLines(const formats::ChapterFormat& format) {
  return IsProject(format) ? kMostProjectLines : kMostListLines;
}

// The media a list of the chapters of `files` names when neither the user nor the input
// names one: the file of the input's base name as an audio editor exports it, or of the
// output's when the input has no name; none when neither has one.
std::optional<std::string> DefaultMedia(const ConversionFiles& files) {
  if (files.standardInput && files.target == OutputTarget::kStandardOutput) {
    return std::nullopt;
  }
  const std::string& named = files.standardInput ? files.wantedOutput : files.workingInput;
  return ownUtils::ChangeFileExt(ownUtils::ExtractFileName(named), kDefaultMediaExtension);
}

// The chapters of the input's bytes, which go once read, the markers the user chose, with the
// film's length and the media the user gave, and what their reader passed over.
formats::ListRead ReadChapters(std::string bytes, const ConversionFiles& files,
                               const ConversionOptions& options) {
  formats::ListRead read =
      formats::ReadChapterList(*options.from, std::exchange(bytes, {}), options.rate);
  SelectMarkers(read.list, *options.from, options);
  if (options.length) {
    read.list.length = options.length;
  }
  if (options.media || !read.list.media) {
    read.list.media = options.media ? options.media : DefaultMedia(files);
  }
  return read;
}

// What the user should know of the input of `files` and of the output: what the reader passed
// over, titles the output cannot hold, and the notes of its format. Written before the output is
// made, so that a run whose lines cannot be written makes none.
void WriteNotes(const ConversionFiles& files, const formats::ListRead& read,
                const ConversionOptions& options) {
  const formats::ChapterFormat& to = *options.to;
  if (LiesAnHourIntoTimeline(read.list, *options.from, options)) {
    console::WriteLine(TimelineHourNote(InputName(files)));
  }
  if (read.passedOver) {
    console::WriteLine(
        PassedOverNote(InputName(files), *read.passedOver, read.list.chapters.size()));
  }
  if (!to.titles && formats::HasTitles(read.list)) {
    console::WriteLine(TitlesDroppedNote(to));
  }
  if (to.notes != nullptr) {
    for (const std::string& note : to.notes(read.list)) {
      console::WriteLine(console::Text(note));
    }
  }
}

// The DVD list's order beside its project: the list exists, empty, before the project is
// read, so that a project without markers, or one that fails, leaves it so; it is filled only
// once complete, so a run that fails or is killed leaves it empty or whole.
void WriteIntoEmptyFileFirst(const ConversionFiles& files, const ConversionOptions& options) {
  const ownUtils::PlaceholderFile output(files.wantedOutput);
  const formats::ListRead read =
      ReadChapters(ReadInput(files, MostLines(*options.from)).bytes, files, options);
  const std::string bytes = formats::WriteChapterList(*options.to, read.list, options.rate);
  WriteNotes(files, read, options);
  console::Flush();
  if (!bytes.empty()) {
    output.Fill(bytes);
  }
}

// The format of `bytes`, the input of `files`. UTF-16 text is refused, as it always was, unless a
// format written so recognises it.
const formats::ChapterFormat& RecognizeInput(const ConversionFiles& files, std::string_view bytes) {
  const auto utf16Fits = [bytes](const formats::ChapterFormat& format) {
    return format.utf16 && format.signs(bytes);
  };
  if (!std::ranges::any_of(formats::ChapterFormats(), utf16Fits)) {
    RequireNoUtf16(files, bytes);
  }
  return formats::RecognizeFormat(
      bytes, files.standardInput ? std::string() : ownUtils::ExtractFileExt(files.workingInput));
}

}  // namespace

std::string OutputSuffix(const formats::ChapterFormat& from, const formats::ChapterFormat& to) {
  if (IsProject(to)) {
    return std::string("_").append(from.name).append(to.extension);
  }
  if (&to == &formats::DefaultChapterFormat()) {
    return std::string("_chapters").append(to.extension);
  }
  return std::string("_").append(to.name).append(to.extension);
}

void ConvertChapters(const ConversionOptions& options) {
  const formats::ChapterFormat& to = *options.to;
  formats::RequireWriter(to);
  RequireFrameRate(to, options);
  if (options.from != nullptr) {
    formats::RequireReader(*options.from);
    RequireFrameRate(*options.from, options);
  }
  // A recognised format names the project made from it only once the input is read.
  std::optional<ConversionFiles> files = TakeConversionFiles(
      options.from != nullptr ? OutputSuffix(*options.from, to) : std::string(), options.output);
  if (!files) {
    return;
  }
  if (to.emptyFileFirst && options.from != nullptr && IsProject(*options.from) &&
      files->target == OutputTarget::kBesideInput) {
    WriteIntoEmptyFileFirst(*files, options);
    return;
  }
  ConversionOptions chosen = options;
  std::optional<std::string> input;
  if (chosen.from == nullptr) {
    input = ReadInput(*files, kMostListLines, true).bytes;
    chosen.from = &RecognizeInput(*files, *input);
    RequireFrameRate(*chosen.from, chosen);
    RequireFewEnoughInputLines(*files, *input, MostLines(*chosen.from));
    if (files->target == OutputTarget::kBesideInput) {
      files->wantedOutput += OutputSuffix(*chosen.from, to);
    }
  }
  const std::string reportedName = ReportedOutputName(*files);
  std::optional<platform::FileContents> project;
  if (to.merge != nullptr) {
    project = ReadProject(*files, chosen);
  }
  if (!input) {
    input = ReadInput(*files, MostLines(*chosen.from), chosen.from->utf16).bytes;
  }
  if (to.merge != nullptr && !project) {
    console::WriteLine(NoProjectNote());
  }
  // The whole input is read before the project is touched: one that fails makes nothing.
  const formats::ListRead read = ReadChapters(std::move(*input), *files, chosen);
  const std::string bytes = formats::WriteChapterList(
      to, read.list, chosen.rate, project ? std::move(project->bytes) : std::string());
  WriteNotes(*files, read, chosen);
  PublishOutput(*files, bytes, project ? std::optional(project->permissions) : std::nullopt,
                reportedName, to.merge != nullptr ? RaiseProjectNotMade : RaiseListNotMade);
}

}  // namespace chapmark
