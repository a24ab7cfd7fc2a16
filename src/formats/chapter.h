#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What flows through every conversion: chapters in file order, each a start, an optional end
// and a title, on one exact clock. Every format reads into this and writes from it; rounding
// happens only where a format cannot hold a tick, each at its own edge.
namespace chapmark::formats {

/// A time as a signed count of ticks, 441,000,000,000 a second: the least common multiple of
/// the clocks the formats and editors count in, so that each of them is exact here. It holds
/// 1/30000 s (a project's unit), milliseconds, microseconds and nanoseconds, frames at 24, 25,
/// 30, 50, 60, 75, 24000/1001, 30000/1001 and 60000/1001 a second, samples at 44.1 and 48 kHz,
/// and spans about 5,800 hours either way.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 441'000'000'000;

/// A chapter mark's position in a project: units of 1/30000 s in a signed 32-bit integer. A
/// format that counts frames converts through the rate it is given.
using Position = std::int32_t;

/// The units of a second.
inline constexpr std::int32_t kUnitsPerSecond = 30000;

/// The ticks of a unit.
inline constexpr Ticks kTicksPerUnit = kTicksPerSecond / kUnitsPerSecond;

/// One chapter: where it starts, where it ends when its list says so, and its title, UTF-8
/// text without the escaping of any format, empty when it has none. An editor's marker also
/// has a colour, named as its source names it ("Blue" for Resolve's, "#RRGGBB" where a source
/// stores the colour itself), and a note; both are extras that a format without them drops.
struct Chapter {
  Ticks start = 0;
  std::optional<Ticks> end;
  std::string title;
  std::string colour;
  std::string note;

  bool operator==(const Chapter&) const = default;
};

/// A chapter list: its chapters in file order, and the film's length where the list or the
/// user gives it, the end of its last chapter.
struct ChapterList {
  std::vector<Chapter> chapters;
  std::optional<Ticks> length;
  /// The name of the media file whose chapters they are, where the list or the user names one:
  /// a list that points at its media (a CUE sheet) is written with it.
  std::optional<std::string> media;

  bool operator==(const ChapterList&) const = default;
};

/// The ticks of a project's position.
constexpr Ticks TicksOfPosition(Position position) {
  return Ticks{position} * kTicksPerUnit;
}

/// The project's position nearest to `ticks`, half a unit rounding away from zero. Raises
/// `EIntOverflow` when it leaves the signed 32-bit range: a project holds no other.
Position PositionOfTicks(Ticks ticks);

/// `ticks` as a count of `parts` parts of a second (1000 for milliseconds, ...; `parts` divides
/// `kTicksPerSecond`), rounded to the nearest, half a part rounding towards the later time.
std::int64_t RoundedParts(Ticks ticks, std::int64_t parts);

/// The ticks of `count` times `numerator` / `denominator` seconds (`count` not negative, the
/// other two positive and within 32 bits), rounded to the nearest tick, half a tick up;
/// nothing when they leave the tick range.
std::optional<Ticks> TicksOfSeconds(std::int64_t count, std::int64_t numerator,
                                    std::int64_t denominator);

/// Where the chapter at `index` of `list` ends: its own end, else where the next one starts,
/// else at the film's length, else where it starts.
Ticks ChapterEnd(const ChapterList& list, std::size_t index);

/// Whether any chapter of `list` has a title.
bool HasTitles(const ChapterList& list);

}  // namespace chapmark::formats
