#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "formats/chapter.h"

// What a reader makes of a whole file: its chapters, and what of the file its format's rules
// passed over where the user may well have meant more, so that the run can say so. A rule that
// drops lines keeps its meaning; only its silence goes.
namespace chapmark::formats {

/// A list that ends at its first line of another kind ended there before lines that are not
/// blank, or before any chapter at a line that is not blank.
struct ListEndedEarly {
  std::size_t lineNumber = 0;  ///< the line it ended at, counted from 1
  std::string line;            ///< that line as read, its CRs dropped
  /// The line is a drop-frame label "HH:MM:SS;FF", which only the NTSC rate reads.
  bool dropFrameLabel = false;

  bool operator==(const ListEndedEarly&) const = default;
};

/// A project without the section of its markers: a file of another program, say.
struct NoMarkerSection {
  bool operator==(const NoMarkerSection&) const = default;
};

/// What a reader passed over.
using PassedOver = std::variant<ListEndedEarly, NoMarkerSection>;

/// The chapters of a whole file, and what its reader passed over, if anything worth a word.
struct ListRead {
  ChapterList list;
  std::optional<PassedOver> passedOver;
};

}  // namespace chapmark::formats
