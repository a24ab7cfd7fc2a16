/*
 * Makes the program's errors and throws them, each with a kind, a message and an address computed
 * from the source place. The raising functions hand `where` on unchanged, so the address names the
 * place that called them and not a line in here. Quoted input goes into a message as
 * `language::User` and the program's own words as `language::Words`, because the console later
 * converts only the latter. The conditions themselves are tested by the callers; these functions
 * only report them.
 */
#include "errors/error.h"

#include <utility>

#include "errors/message.h"

namespace chapmark {
namespace {

// FNV-1a over the file's name (not its directory, which differs between build trees) and the
// line, so the same place gives the same address in every build.
std::uint32_t AddressOf(const std::source_location& where) {
  std::string_view file = where.file_name();
  // Either separator counts, so "src/errors/error.cpp" is reduced to "error.cpp"; a name without
  // one is used whole.
  if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  // The start value of FNV-1a, with its prime below. The product is meant to wrap modulo 2^32,
  // which unsigned arithmetic defines; changing either number changes the addresses in all
  // reports.
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619u;
  };
  for (const char c : file) {
    mix(static_cast<unsigned char>(c));
  }
  for (std::uint_least32_t line = where.line(); line != 0; line /= 10) {
    mix(static_cast<unsigned char>('0' + line % 10));
  }
  return hash;
}

}  // namespace

// The switch has no default, which lets a compiler warn when a new kind lacks its case; the return
// after it serves only a value outside the enumeration. `what` hands the result out as a C string,
// so a new name has to be a literal too.
std::string_view ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::EConvertError:
      return "EConvertError";
    case ErrorKind::EIntOverflow:
      return "EIntOverflow";
    case ErrorKind::ERangeError:
      return "ERangeError";
    case ErrorKind::EInOutError:
      return "EInOutError";
    case ErrorKind::EIniFileException:
      return "EIniFileException";
    case ErrorKind::EOutOfMemory:
      return "EOutOfMemory";
  }
  return "Exception";
}

// Only the hash of `where` is kept, so file and line cannot be read back from an error.
Error::Error(ErrorKind kind, console::Text message, std::source_location where)
    : kind_(kind), message_(std::move(message)), address_(AddressOf(where)) {}

// The pointer leads to static storage: it needs no allocation, which suits a noexcept function,
// and outlives the error.
const char* Error::what() const noexcept {
  // Every name is a literal, so it ends in a NUL.
  return ErrorKindName(kind_).data();
}

// The texts are code page 1252 bytes: 0xFC is "ü", 0xF6 "ö", 0xDF "ß".
std::string InOutErrorMessage(InOutErrorCode code) {
  // The number alone does not decide: 2 gives "Datei nicht gefunden" only for a program code, and
  // otherwise the general text with the number 2. A program code outside 2 to 5 leaves the switch
  // and ends there as well.
  if (code.IsProgramCode()) {
    switch (code.Number()) {
      case 2:
        return language::Translated("Datei nicht gefunden");
      case 3:
        return language::Translated(
            "Ung\xFC"
            "ltiger Dateiname");
      case 4:
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // joined, the "ff" of "ffnete" would become part of \xF6.
        return language::Translated(
            "Zu viele ge\xF6"
            "ffnete Dateien");
      case 5:
        return language::Translated("Dateizugriff verweigert");
      default:
        break;
    }
  }
  // Flattening to plain bytes loses no origin here, as the number is the only value put in and
  // belongs to the program's words.
  return language::Message("E/A-Fehler %s", {language::Words(std::to_string(code.Number()))})
      .Bytes();
}

void RaiseConvertError(std::string_view field, std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              language::Message("'%s' ist kein g\xFCltiger Integerwert", {language::User(field)}),
              where);
}

void RaiseInvalidInput(console::Text message, std::source_location where) {
  throw Error(ErrorKind::EConvertError, std::move(message), where);
}

// The sentence and the reason are translated as two separate messages, so callers pass `reason` in
// its untranslated wording.
void RaiseBadChapterLine(std::string_view line, std::string_view reason,
                         std::source_location where) {
  const std::string why = language::Translated(reason);
  throw Error(ErrorKind::EConvertError,
              language::Message("'%s' ist keine g\xFCltige Zeile dieser Kapitelliste; %s",
                                {language::User(line), language::Words(why)}),
              where);
}

// Unlike a reason, `shape` is put in as it is, without translation. The values stand in the order
// of the three places in the format.
void RaiseBadListLine(std::size_t number, std::string_view line, std::string_view shape,
                      std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              language::Message("Zeile %s: '%s' ist keine g\xFCltige Zeile dieser Kapitelliste; "
                                "eine Zeile sieht so aus: %s",
                                {language::Words(std::to_string(number)), language::User(line),
                                 language::Words(shape)}),
              where);
}

void RaiseBadListLineFor(std::size_t number, std::string_view line, std::string_view reason,
                         std::source_location where) {
  const std::string why = language::Translated(reason);
  throw Error(ErrorKind::EConvertError,
              language::Message("Zeile %s: '%s' ist keine g\xFCltige Zeile dieser Kapitelliste; %s",
                                {language::Words(std::to_string(number)), language::User(line),
                                 language::Words(why)}),
              where);
}

// The literal is split after \xFC because the "be" of "berlauf" are hex digits too.
void RaiseIntOverflow(std::source_location where) {
  throw Error(ErrorKind::EIntOverflow,
              language::Message("Integer\xFC"
                                "berlauf",
                                {}),
              where);
}

void RaiseRangeError(std::source_location where) {
  throw Error(ErrorKind::ERangeError,
              language::Message("Fehler bei Bereichspr\xFC"
                                "fung",
                                {}),
              where);
}

// The whole message becomes one piece of the program's words, which is right because
// `InOutErrorMessage` quotes nothing from the user.
void RaiseInOutError(InOutErrorCode code, std::source_location where) {
  throw Error(ErrorKind::EInOutError, console::Text(InOutErrorMessage(code)), where);
}

// The limit is written into the sentence, unlike the line limit of `RaiseTooManyLines`, so a
// different limit needs a different text here and in the translations.
void RaiseFileTooLarge(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              language::Message("'%s' ist gr\xF6\xDF"
                                "er als 128 MiB",
                                {language::User(path)}),
              where);
}

void RaiseTooManyLines(std::string_view path, std::size_t mostLines, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              language::Message("'%s' hat mehr als %s Zeilen",
                                {language::User(path), language::Words(std::to_string(mostLines))}),
              where);
}

void RaiseUtf16Text(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              language::Message("'%s' ist UTF-16-kodiert; erwartet wird Text in ANSI oder UTF-8",
                                {language::User(path)}),
              where);
}

void RaiseOutputTaken(std::string_view path, std::source_location where) {
  throw Error(
      ErrorKind::EInOutError,
      language::Message("'%s' gibt es schon; chapmark ersetzt keine Datei", {language::User(path)}),
      where);
}

void RaiseChosenProjectMissing(std::string_view path, std::source_location where) {
  throw Error(
      ErrorKind::EInOutError,
      language::Message("Das Projekt '%s' (Option -p) ist nicht zu finden", {language::User(path)}),
      where);
}

// The new error is of kind EInOutError whatever the kind of `cause`, and carries the address of
// `where`; only the message of `cause` lives on.
void RaiseFileNotMade(std::string_view path, const Error& cause, std::source_location where) {
  console::Text message =
      language::Message("'%s' kann nicht angelegt werden: ", {language::User(path)});
  // Copying piece by piece keeps each origin, so a path quoted inside `cause` remains user bytes.
  // Taking `Bytes()` instead would turn it into program words and have it converted.
  for (const console::TextPiece& piece : cause.MessageText().Pieces()) {
    message.Add(piece.origin, piece.bytes);
  }
  throw Error(ErrorKind::EInOutError, std::move(message), where);
}

void RaiseIniFileException(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EIniFileException,
              language::Message("In %s kann nicht geschrieben werden", {language::User(path)}),
              where);
}

// Making the error is separate from throwing it, so both ways of reporting share one message.
Error OutOfMemoryError(std::source_location where) {
  return {ErrorKind::EOutOfMemory, language::Message("Zu wenig Arbeitsspeicher", {}), where};
}

void RaiseOutOfMemory(std::source_location where) {
  // Without passing `where` on, every such error would carry the address of this line.
  throw OutOfMemoryError(where);
}

}  // namespace chapmark
