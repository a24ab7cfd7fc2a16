#include "formats/project_list.h"

#include <utility>
#include <vector>

#include "formats/project_markers.h"
#include "ini/ini_document.h"

namespace chapmark::formats {

ChapterList ReadProjectList(std::string_view text, FrameRate /*rate*/) {
  const std::vector<Position> positions = ReadMarkerPositions(ini::IniDocument(std::string(text)));
  ChapterList list;
  list.chapters.reserve(positions.size());
  for (const Position position : positions) {
    list.chapters.push_back({.start = TicksOfPosition(position), .end = {}, .title = {}});
  }
  return list;
}

std::string MergeProjectList(std::string base, const ChapterList& list) {
  // Every start is a position before the project is touched: one that is none makes nothing.
  std::vector<Position> positions;
  positions.reserve(list.chapters.size());
  for (const Chapter& chapter : list.chapters) {
    positions.push_back(PositionOfTicks(chapter.start));
  }
  ini::IniDocument project(std::move(base));
  WriteMarkerKeys(project, positions);
  return project.Serialize();
}

std::string WriteProjectList(const ChapterList& list, FrameRate /*rate*/) {
  return MergeProjectList({}, list);
}

}  // namespace chapmark::formats
