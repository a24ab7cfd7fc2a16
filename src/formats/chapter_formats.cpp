#include "formats/chapter_formats.h"

#include <array>

#include "formats/dvdlab_list.h"

namespace chapmark::formats {
namespace {

constexpr std::array kChapterFormats{
    ChapterFormat{"dvdlab", ".txt", ReadDvdlabList, WriteDvdlabList},
};

}  // namespace

const ChapterFormat& DefaultChapterFormat() {
  return kChapterFormats.front();
}

}  // namespace chapmark::formats
