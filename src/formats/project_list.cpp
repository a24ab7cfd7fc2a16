#include "formats/project_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "formats/ascii_case.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"

namespace chapmark::formats {
namespace {

struct Markers {
  std::vector<Position> positions;
  bool inRulerSection = false;  ///< the project has a Ruler section, with markers or without
};

// The markers of `text`, a whole project. Its document is gone before the chapters are made, so
// that the index of a large project does not stand beside them.
Markers ReadMarkers(std::string_view text) {
  const ini::IniDocument project{std::string(text)};
  return {.positions = ReadMarkerPositions(project),
          .inRulerSection = project.HasSection(kRulerSection)};
}

}  // namespace

ListRead ReadProjectList(std::string_view text, FrameRate /*rate*/) {
  const Markers markers = ReadMarkers(text);
  ListRead read;
  read.list.chapters.reserve(markers.positions.size());
  for (const Position position : markers.positions) {
    read.list.chapters.push_back(
        {.start = TicksOfPosition(position), .end = {}, .title = {}, .colour = {}, .note = {}});
  }
  if (!markers.inRulerSection) {
    read.passedOver = NoMarkerSection{};
  }
  return read;
}

bool LooksLikeProject(std::string_view text) {
  const std::vector<std::string_view> lines = ListLines(text);
  return std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    LineScanner scanner(line, " \t");
    if (!scanner.SkipBlanks().Take("[")) {
      return false;
    }
    const std::string_view rest = scanner.Rest();
    std::string_view name = rest.substr(0, rest.find(']'));
    name.remove_prefix(std::min(name.find_first_not_of(" \t"), name.size()));
    name.remove_suffix(name.size() - std::min(name.find_last_not_of(" \t") + 1, name.size()));
    return rest.find(']') != std::string_view::npos && SameButForCase(name, kRulerSection);
  });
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
