#include "errors/error.h"

#include <utility>

namespace chapmark {
namespace {

// FNV-1a over the file's name (not its directory, which differs between build trees) and the
// line, so the same place gives the same address in every build.
std::uint32_t AddressOf(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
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

// A message of the user's bytes between words, made as the value it is passed on as: the
// builder calls return a reference, from which the message would be copied, quoted bytes and
// all.
console::Text WordsAround(std::string_view before, std::string_view userBytes,
                          std::string_view after) {
  console::Text text(before);
  text.AddUserBytes(userBytes).AddWords(after);
  return text;
}

}  // namespace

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

Error::Error(ErrorKind kind, console::Text message, std::source_location where)
    : kind_(kind), message_(std::move(message)), address_(AddressOf(where)) {}

const char* Error::what() const noexcept {
  // Every name is a literal, so it ends in a NUL.
  return ErrorKindName(kind_).data();
}

// The texts are code page 1252 bytes: 0xFC is "ü", 0xF6 "ö", 0xDF "ß".
std::string InOutErrorMessage(InOutErrorCode code) {
  if (code.IsProgramCode()) {
    switch (code.Number()) {
      case 2:
        return "Datei nicht gefunden";
      case 3:
        return "Ung\xFC"
               "ltiger Dateiname";
      case 4:
        return "Zu viele ge\xF6"
               "ffnete Dateien";
      case 5:
        return "Dateizugriff verweigert";
      default:
        break;
    }
  }
  return "E/A-Fehler " + std::to_string(code.Number());
}

void RaiseConvertError(std::string_view field, std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              WordsAround("'", field, "' ist kein g\xFCltiger Integerwert"), where);
}

void RaiseInvalidInput(console::Text message, std::source_location where) {
  throw Error(ErrorKind::EConvertError, std::move(message), where);
}

void RaiseBadChapterLine(std::string_view line, std::string_view reason,
                         std::source_location where) {
  console::Text message =
      WordsAround("'", line, "' ist keine g\xFCltige Zeile dieser Kapitelliste; ");
  message.AddWords(reason);
  throw Error(ErrorKind::EConvertError, std::move(message), where);
}

void RaiseBadListLine(std::size_t number, std::string_view line, std::string_view shape,
                      std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              console::Text("Zeile " + std::to_string(number) + ": '")
                  .AddUserBytes(line)
                  .AddWords("' ist keine g\xFCltige Zeile dieser Kapitelliste; eine Zeile sieht so "
                            "aus: ")
                  .AddWords(shape),
              where);
}

void RaiseIntOverflow(std::source_location where) {
  throw Error(ErrorKind::EIntOverflow,
              console::Text("Integer\xFC"
                            "berlauf"),
              where);
}

void RaiseRangeError(std::source_location where) {
  throw Error(ErrorKind::ERangeError,
              console::Text("Fehler bei Bereichspr\xFC"
                            "fung"),
              where);
}

void RaiseInOutError(InOutErrorCode code, std::source_location where) {
  throw Error(ErrorKind::EInOutError, console::Text(InOutErrorMessage(code)), where);
}

void RaiseFileTooLarge(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              console::Text("'").AddUserBytes(path).AddWords("' ist gr\xF6\xDF"
                                                             "er als 128 MiB"),
              where);
}

void RaiseTooManyLines(std::string_view path, std::size_t mostLines, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              WordsAround("'", path, "' hat mehr als " + std::to_string(mostLines) + " Zeilen"),
              where);
}

void RaiseUtf16Text(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EConvertError,
              console::Text("'").AddUserBytes(path).AddWords(
                  "' ist UTF-16-kodiert; erwartet wird Text in ANSI oder UTF-8"),
              where);
}

void RaiseOutputTaken(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              WordsAround("'", path, "' gibt es schon; chapmark ersetzt keine Datei"), where);
}

void RaiseChosenProjectMissing(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EInOutError,
              WordsAround("Das Projekt '", path, "' (Option -p) ist nicht zu finden"), where);
}

void RaiseFileNotMade(std::string_view path, const Error& cause, std::source_location where) {
  console::Text message = WordsAround("'", path, "' kann nicht angelegt werden: ");
  for (const console::TextPiece& piece : cause.MessageText().Pieces()) {
    message.Add(piece.origin, piece.bytes);
  }
  throw Error(ErrorKind::EInOutError, std::move(message), where);
}

void RaiseIniFileException(std::string_view path, std::source_location where) {
  throw Error(ErrorKind::EIniFileException,
              WordsAround("In ", path, " kann nicht geschrieben werden"), where);
}

Error OutOfMemoryError(std::source_location where) {
  return {ErrorKind::EOutOfMemory, console::Text("Zu wenig Arbeitsspeicher"), where};
}

void RaiseOutOfMemory(std::source_location where) {
  throw OutOfMemoryError(where);
}

}  // namespace chapmark
