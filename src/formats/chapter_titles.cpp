/*
 * Supplies the names of untitled chapters and checks the titles that lists bring in. ChapterNumber
 * feeds ChapterTitle, which WrittenTitle falls back on when a chapter has no title. For reading,
 * ReadTitle has IsUtf8 walk the title character by character, by the lengths Utf8CharacterLength
 * finds, and returns it unchanged or raises.
 */
#include "formats/chapter_titles.h"

#include <algorithm>
#include <cstdint>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/clock_time.h"

namespace chapmark::formats {
namespace {

// The length of the UTF-8 character that starts `text`, or 0 when none does.
std::size_t Utf8CharacterLength(std::string_view text) {
  // Needs at least one byte, which the loop in IsUtf8 guarantees.
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80u) {
    return 1;
  }
  // The second byte's range shuts out overlong forms, surrogates and code points past U+10FFFF.
  struct Form {
    unsigned char firstLead;
    unsigned char lastLead;
    unsigned char secondLow;
    unsigned char secondHigh;
    std::size_t length;
  };
  static constexpr Form kForms[] = {
      {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
      {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
      {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
  };
  // The lead ranges don't overlap, so the first row that fits decides. Leads 0x80 to 0xC1 and 0xF5
  // up fit none and give 0.
  for (const Form& form : kForms) {
    if (lead < form.firstLead || lead > form.lastLead) {
      continue;
    }
    // Must precede the reads below, which would run past the end of a truncated character.
    if (text.size() < form.length) {
      return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    // A two-byte form has nothing after its second byte, and the empty range counts as true.
    const bool rest =
        std::all_of(text.begin() + 2, text.begin() + static_cast<std::ptrdiff_t>(form.length),
                    IsUtf8Continuation);
    return second >= form.secondLow && second <= form.secondHigh && rest ? form.length : 0;
  }
  return 0;
}

}  // namespace

std::string ChapterNumber(std::size_t number) {
  return ZeroPadded(static_cast<std::int64_t>(number), 2);
}

std::string ChapterName(std::size_t number) {
  return language::Message("Kapitel %s", {language::Words(std::to_string(number))}).Bytes();
}

std::string ChapterTitle(std::size_t number) {
  return "Chapter " + ChapterNumber(number);
}

std::string WrittenTitle(const ChapterList& list, std::size_t index) {
  const std::string& own = list.chapters[index].title;
  return own.empty() ? ChapterTitle(index + 1) : own;
}

std::string OneLineTitle(std::string_view title) {
  // Each byte is replaced on its own, so a CR LF pair becomes two blanks.
  std::string line(title);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    // The bytes C3 A9 give 2 and are stepped over together; a lone C3 gives 0 and fails the whole
    // text.
    const std::size_t length = Utf8CharacterLength(text);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

std::string ReadTitle(std::string title, std::string_view line) {
  if (!IsUtf8(title)) {
    RaiseInvalidInput(
        language::Message("'%s' hat einen Titel, der kein UTF-8 ist; gelesen werden Titel in UTF-8",
                          {language::User(line)}));
  }
  return title;
}

}  // namespace chapmark::formats
