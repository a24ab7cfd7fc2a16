#pragma once

namespace chapmark {

/// Scans the options and does the one thing they ask for: the usage text (-h), the version text
/// (-v), "Unknown option!" for an unknown letter or long option, or at the end of the options
/// the one conversion between the formats they choose (-r, -f, --from, --to), with the values
/// of -n, -d, -o and -p, each checked before any file is read. The first -h, -v or unknown
/// option ends the run.
void RunDriver();

}  // namespace chapmark
