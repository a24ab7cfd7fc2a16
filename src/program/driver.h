#pragma once

namespace chapmark {

/// Scans the options "hrv" and does the one thing they ask for: the usage text (-h), the
/// version text (-v), "Unknown option!" for any other letter, or at the end of the options
/// the conversion, reverse after -r. The first -h, -v or unknown letter ends the run.
void RunDriver();

}  // namespace chapmark
