#include "program/markers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ownutils/split_fields.h"

namespace chapmark {
namespace {

// The digits of the largest 32-bit integer; a 64-bit sum of this many cannot overflow.
constexpr std::size_t kMostDecimalDigits = 10;
constexpr std::uint64_t kLargestInteger = 2147483647u;

// The value of `c` as a digit of `Base`, or `Base` when it is none. A million decimal fields
// pass here, so the base is known when this is compiled and decimal digits take one test.
template <unsigned Base>
unsigned DigitValue(char c) {
  const unsigned decimal = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
  if (decimal < 10 || Base == 10) {
    return decimal < 10 ? decimal : Base;
  }
  // Setting the bit 0x20 makes "A" to "F" the lower-case letters and no other byte one.
  const unsigned letter = (static_cast<unsigned>(static_cast<unsigned char>(c)) | 0x20u) - 'a';
  return letter < Base - 10 ? letter + 10 : Base;
}

// The digits as an unsigned magnitude, or nothing when there are none, one is no digit of the
// base, or the magnitude passes `limit`.
template <unsigned Base>
std::optional<std::uint64_t> Magnitude(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    const unsigned digit = DigitValue<Base>(c);
    if (digit == Base) {
      return std::nullopt;
    }
    magnitude = magnitude * Base + digit;
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  return magnitude;
}

constexpr std::uint64_t kEveryByte = 0x0101'0101'0101'0101u;

// Whether `word`, eight bytes read from memory, holds a decimal digit in each byte that
// `digits` marks (all bits set there). "0" to "9" are the bytes 0x30 to 0x39: 0x3 above, and
// still so with 6 added. A sum could only carry out of a byte above 0xF9, which the first test
// refuses; the bytes not marked get nothing added.
bool HoldsDigits(std::uint64_t word, std::uint64_t digits) {
  const std::uint64_t highHalves = digits & (0xF0 * kEveryByte);
  const std::uint64_t zeros = digits & ('0' * kEveryByte);
  return (word & highHalves) == zeros &&
         ((word + (digits & (6 * kEveryByte))) & highHalves) == zeros;
}

// Reads the eight bytes at `text` as one word and, when all are decimal digits, gives their
// value in `value`: three multiplications in place of a chain of eight. The arithmetic takes
// the first byte as the low one, so other machines keep to the chain.
bool ReadEightDigits(const char* text, std::uint64_t& value) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    if (!HoldsDigits(word, ~std::uint64_t{0})) {
      return false;
    }
    word -= '0' * kEveryByte;
    word = word * 10 + (word >> 8);  // each even byte: a pair of digits
    constexpr std::uint64_t kPairs = 0x0000'00FF'0000'00FFu;
    value = ((word & kPairs) * (100 + (1'000'000ull << 32)) +
             ((word >> 16) & kPairs) * (1 + (10'000ull << 32))) >>
            32;
    return true;
  }
}

// A decimal number at the start of a text, and the digits it takes there; none when it takes
// no digits. Two words, so that it comes back in registers a million times.
struct PlainNumber {
  std::int32_t value = 0;
  std::size_t digits = 0;
};

// The number `text` starts with when that is one to ten decimal digits of a value up to the
// largest 32-bit integer, whatever follows them; none otherwise. Nearly every field of a
// project or a chapter list is one, millions of them in a large file: they need no checks
// for blanks, signs and prefixes, and one for overflow at the end instead of one a digit.
PlainNumber ReadPlainNumber(std::string_view text) {
  std::uint64_t value = 0;
  std::size_t digits = 0;
  if (text.size() >= 8 && ReadEightDigits(text.data(), value)) {
    digits = 8;
  }
  // One digit past the most a plain number has is enough to know it is none.
  for (; digits < text.size() && digits <= kMostDecimalDigits; ++digits) {
    const unsigned next = DigitValue<10>(text[digits]);
    if (next == 10) {
      break;
    }
    value = value * 10 + next;
  }
  if (digits > kMostDecimalDigits || value > kLargestInteger) {
    return {};
  }
  return {static_cast<std::int32_t>(value), digits};
}

bool StartsWithHexPrefix(std::string_view text, std::size_t& prefixLength) {
  if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
    prefixLength = 1;
    return true;
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    prefixLength = 2;
    return true;
  }
  return false;
}

// The bytes at `indexes` of a word read from memory, all bits set, on either byte order.
constexpr std::uint64_t BytesAt(std::initializer_list<std::size_t> indexes) {
  std::uint64_t mask = 0;
  for (const std::size_t index : indexes) {
    const std::size_t byte = std::endian::native == std::endian::little ? index : 7 - index;
    mask |= std::uint64_t{0xFF} << (8 * byte);
  }
  return mask;
}

// The eight bytes at `text` as one word.
std::uint64_t WordAt(const char* text) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  return word;
}

// Whether eight bytes read as `word` hold a decimal digit in each byte of `digits` and a colon
// in each byte of `colons`, two masks from `BytesAt`: a few word operations for a whole line.
bool HoldsDigitsAndColons(std::uint64_t word, std::uint64_t digits, std::uint64_t colons) {
  return (word & colons) == (colons & (':' * kEveryByte)) && HoldsDigits(word, digits);
}

// "00" to "99": the two digits of each field of a time code in one copy.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t value = 0; value < 100; ++value) {
    pairs[2 * value] = static_cast<char>('0' + value / 10);
    pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
  }
  return pairs;
}();

// Writes `value` (|value| < 100) as two digits at `text`, after a sign when it is negative;
// returns the end of what it wrote.
template <typename Integer>
char* WriteTwoDigits(char* text, Integer value) {
  if constexpr (std::is_signed_v<Integer>) {
    if (value < 0) {
      *text++ = '-';
      value = -value;
    }
  }
  std::memcpy(text, &kDigitPairs[2 * static_cast<std::size_t>(value)], 2);
  return text + 2;
}

// The chapter line of `position`. Divisions truncate toward zero and remainders keep the
// sign, so a negative position gives negative fields; the far more common others are
// worked out in unsigned arithmetic, which divides by a constant in fewer steps.
template <typename Integer>
char* WriteTimeCodeOf(char* text, Integer position) {
  const Integer framesInAll = position / static_cast<Integer>(kUnitsPerFrame);
  const Integer secondsInAll = framesInAll / static_cast<Integer>(kFramesPerSecond);
  char* end = WriteTwoDigits(text, secondsInAll / 3600);
  *end++ = ':';
  end = WriteTwoDigits(end, (secondsInAll / 60) % 60);
  *end++ = ':';
  end = WriteTwoDigits(end, secondsInAll % 60);
  *end++ = ':';
  return WriteTwoDigits(end, framesInAll % static_cast<Integer>(kFramesPerSecond));
}

// The length of a plain time code, "HH:MM:SS:FF".
constexpr std::size_t kPlainTimeCodeLength = 11;

// What `PlainTimeCodePosition` gives for any other bytes: no position is as large.
constexpr std::uint64_t kNotPlain = ~std::uint64_t{0};

// The position of the plain time code at `text` (two decimal digits in each field, eleven
// bytes) when it fits in 32 bits; `kNotPlain` for any other eleven bytes. They are tested as
// the words at 0 ("HH:MM:SS") and at 3 ("MM:SS:FF"), the second for the colon and the digits
// the first does not hold.
std::uint64_t PlainTimeCodePosition(const char* text) {
  constexpr std::size_t kSecondWord = 3;
  constexpr std::uint64_t kFirstDigits = BytesAt({0, 1, 3, 4, 6, 7});
  constexpr std::uint64_t kFirstColons = BytesAt({2, 5});
  constexpr std::uint64_t kSecondDigits = BytesAt({6, 7});
  constexpr std::uint64_t kSecondColons = BytesAt({5});
  const std::uint64_t first = WordAt(text);
  const std::uint64_t second = WordAt(text + kSecondWord);
  if (!HoldsDigitsAndColons(first, kFirstDigits, kFirstColons) ||
      !HoldsDigitsAndColons(second, kSecondDigits, kSecondColons)) {
    return kNotPlain;
  }
  std::uint32_t hours = 0;
  std::uint32_t minutes = 0;
  std::uint32_t seconds = 0;
  std::uint32_t frames = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Each byte of a word: ten times its digit plus the next byte's, so that each field's
    // value stands in the byte of its first digit. No byte carries: a colon counts 10.
    const auto pairs = [](std::uint64_t word) {
      const std::uint64_t digits = word - '0' * kEveryByte;
      return digits * 10 + (digits >> 8);
    };
    const std::uint64_t firstPairs = pairs(first);
    hours = firstPairs & 0xFF;
    minutes = (firstPairs >> 24) & 0xFF;
    seconds = (firstPairs >> 48) & 0xFF;
    frames = (pairs(second) >> 48) & 0xFF;
  } else {
    const auto field = [text](std::size_t at) {
      return static_cast<std::uint32_t>(text[at] - '0') * 10 +
             static_cast<std::uint32_t>(text[at + 1] - '0');
    };
    hours = field(0);
    minutes = field(3);
    seconds = field(6);
    frames = field(9);
  }
  // At most 99:99:99:99, nine million frames: only the units may pass 32 bits.
  const std::uint64_t position =
      std::uint64_t{((hours * 3600 + minutes * 60 + seconds) * kFramesPerSecond + frames)} *
      kUnitsPerFrame;
  return position > kLargestInteger ? kNotPlain : position;
}

// The plain lines at the start of `bytes` that end in CR LF, or in LF, as
// `AppendPlainLinePositions` takes them.
template <bool CrLf>
std::size_t AppendPlainLines(std::string_view bytes, std::vector<std::uint32_t>& positions) {
  constexpr std::size_t kLineSize = kPlainTimeCodeLength + (CrLf ? 2 : 1);
  std::size_t taken = 0;
  for (; bytes.size() - taken >= kLineSize; taken += kLineSize) {
    const char* const line = bytes.data() + taken;
    if (line[kLineSize - 1] != '\n' || (CrLf && line[kPlainTimeCodeLength] != '\r')) {
      break;
    }
    const std::uint64_t position = PlainTimeCodePosition(line);
    if (position == kNotPlain) {
      break;
    }
    positions.push_back(static_cast<std::uint32_t>(position));
  }
  return taken;
}

}  // namespace

std::int32_t FieldToInteger(std::string_view field) {
  if (const PlainNumber plain = ReadPlainNumber(field);
      plain.digits != 0 && plain.digits == field.size()) {
    return plain.value;
  }
  std::string_view rest = field;
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    rest.remove_prefix(1);
  }
  if (std::size_t prefixLength = 0; StartsWithHexPrefix(rest, prefixLength)) {
    const auto pattern = Magnitude<16>(rest.substr(prefixLength), 0xFFFF'FFFFu);
    if (!pattern) {
      RaiseConvertError(field);
    }
    // Two's complement in unsigned arithmetic: "-$80000000" wraps back onto itself.
    const auto bits = static_cast<std::uint32_t>(*pattern);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const std::uint64_t limit = negative ? kLargestInteger + 1 : kLargestInteger;
  const auto magnitude = Magnitude<10>(rest, limit);
  if (!magnitude) {
    RaiseConvertError(field);
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::vector<std::int32_t> ParseMarkerValue(std::string_view markerValue) {
  std::vector<std::int32_t> positions;
  AppendMarkerPositions(markerValue, positions);
  return positions;
}

void AppendMarkerPositions(std::string_view markerValue, std::vector<std::int32_t>& positions) {
  // A project's values are plain numbers each followed by a blank: those are read here with
  // no field cut out first. Whatever else a value holds goes, from the field where it starts,
  // the full way of every field.
  std::string_view rest = markerValue;
  while (!rest.empty()) {
    const PlainNumber plain = ReadPlainNumber(rest);
    if (plain.digits == 0 || (plain.digits < rest.size() && rest[plain.digits] != ' ')) {
      break;
    }
    positions.push_back(plain.value);
    rest.remove_prefix(std::min(plain.digits + 1, rest.size()));
  }
  ownUtils::ForEachField(rest, ' ', [&positions](std::string_view field) {
    positions.push_back(FieldToInteger(field));
  });
}

std::size_t PositionsToExpect(std::uint64_t fileSize) {
  constexpr std::uint64_t kBytesPerPosition = 12;
  constexpr std::uint64_t kMostAtOnce = std::uint64_t{1} << 24;
  return static_cast<std::size_t>(std::min(fileSize / kBytesPerPosition + 1, kMostAtOnce));
}

char* WriteDecimal(char* text, std::uint32_t value) {
  constexpr std::uint32_t kEightDigits = 100'000'000;
  if (value < kEightDigits) {
    return std::to_chars(text, text + kLongestDecimal, value).ptr;
  }
  // Nine or ten digits, the positions past 55 minutes: value / 10^8 as a fixed-point number
  // with 57 bits after the point. Its whole part gives the first one or two digits, and each
  // multiplication of what follows the point by 100 the next two, with no division and no
  // chain of divisions. 2^57 / 10^8, rounded up, is close enough for every value from 10^8 to
  // 2^32 - 1 (all of them checked against std::to_chars once).
  constexpr int kPoint = 57;
  constexpr std::uint64_t kAfterPoint = (std::uint64_t{1} << kPoint) - 1;
  std::uint64_t fixed = std::uint64_t{value} * ((std::uint64_t{1} << kPoint) / kEightDigits + 1);
  const auto high = static_cast<std::uint32_t>(fixed >> kPoint);
  char* end = high < 10 ? std::to_chars(text, text + 1, high).ptr : WriteTwoDigits(text, high);
  for (int pair = 0; pair < 4; ++pair) {
    fixed = (fixed & kAfterPoint) * 100;
    end = WriteTwoDigits(end, fixed >> kPoint);
  }
  return end;
}

std::string PositionToTimeCode(std::int32_t position) {
  std::array<char, kLongestTimeCode> line{};
  return {line.data(), WriteTimeCode(line.data(), position)};
}

char* WriteTimeCode(char* text, std::int32_t position) {
  return position < 0 ? WriteTimeCodeOf(text, position)
                      : WriteTimeCodeOf(text, static_cast<std::uint32_t>(position));
}

QuickPosition QuickTimeCodeToPosition(std::string_view line) {
  if (line.size() != kPlainTimeCodeLength) {
    return {};
  }
  const std::uint64_t position = PlainTimeCodePosition(line.data());
  if (position == kNotPlain) {
    return {};
  }
  return {static_cast<std::uint32_t>(position), true};
}

std::size_t AppendPlainLinePositions(std::string_view bytes,
                                     std::vector<std::uint32_t>& positions) {
  // A list breaks its lines one way throughout: the first line's break is expected of every
  // line, and a line that breaks otherwise ends the run like any line that is not plain.
  const bool crLf = bytes.size() > kPlainTimeCodeLength && bytes[kPlainTimeCodeLength] == '\r';
  return crLf ? AppendPlainLines<true>(bytes, positions)
              : AppendPlainLines<false>(bytes, positions);
}

std::uint32_t TimeCodeToPosition(std::span<const std::string_view> fields) {
  if (fields.size() < 4) {
    RaiseRangeError();
  }
  std::int32_t total = CheckedMultiply(FieldToInteger(fields[0]), 3600);
  total = CheckedAdd(total, CheckedMultiply(FieldToInteger(fields[1]), 60));
  total = CheckedAdd(total, FieldToInteger(fields[2]));
  total = CheckedMultiply(total, kFramesPerSecond);
  total = CheckedAdd(total, FieldToInteger(fields[3]));
  return CheckedToUnsigned(CheckedMultiply(total, kUnitsPerFrame));
}

}  // namespace chapmark
