#pragma once

// The two directions. Each takes its input from `getoptlib::argv[getoptlib::optind]`, answers
// a missing input with a message and the usage text, reads its inputs whole, converts in
// memory, and makes its one new file complete or not at all.
namespace chapmark {

/// Writes the markers of a project as a new chapter list "<base>_chapters.txt" beside it.
void ConvertProjectToChapters();

/// Writes a chapter list as the markers of a new project "<base>_dvdlab.wbp": the project
/// "<base>.wbp" beside it with its markers replaced, or only the markers when there is none.
void ConvertChaptersToProject();

}  // namespace chapmark
