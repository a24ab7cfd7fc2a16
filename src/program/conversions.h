#pragma once

// The two directions. Each takes its input from `getoptlib::argv[getoptlib::optind]`, answers
// a missing input with a message and the usage text, and works on `conversionState`.
namespace chapmark {

/// Writes the markers of a project as a new chapter list "<base>_chapters.txt" beside it.
void ConvertProjectToChapters();

/// Writes a chapter list as the markers of a copy "<base>_dvdlab.wbp" of the project
/// "<base>.wbp" beside it, or of a new project holding only the markers.
void ConvertChaptersToProject();

}  // namespace chapmark
