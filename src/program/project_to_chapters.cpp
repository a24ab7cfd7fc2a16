#include <utility>

#include "errors/checked_int.h"
#include "ownutils/unique_file_name.h"
#include "program/conversion_input.h"
#include "program/conversion_state.h"
#include "program/conversions.h"
#include "program/markers.h"

namespace chapmark {
namespace {

constexpr std::size_t kWriteChunk = std::size_t{64} * 1024;

// Creates the chapter list at `state.outputPath`. Should another process take that free name
// first, the next free one is used: an existing file is never written over.
void CreateChapterList(ConversionState& state) {
  const std::string wanted = state.outputPath;
  for (;;) {
    state.outputFile = platform::CreateNewFile(state.outputPath);
    if (state.outputFile) {
      return;
    }
    std::string next = ownUtils::MakeUniqueFileName(wanted);
    if (next == state.outputPath) {
      // Taken, yet not a file the existence test sees (a dangling link): no name to go on to.
      RaiseInOutError(5);
    }
    state.outputPath = std::move(next);
  }
}

// A project without a `Ruler` section of keys has no marker key 0 either, so no test for the
// section comes first.
void ReadMarkerPositions(ConversionState& state) {
  state.positionList.reserve(PositionsToExpect(platform::FileSizeHint(state.inputPath)));
  std::int32_t keyNumber = 0;
  state.project->ReadNumberedKeys(
      kRulerSection, kMarkerKeyPrefix, [&state, &keyNumber](std::string_view value) {
        if (value == "*") {
          return false;
        }
        const std::size_t before = state.positionList.size();
        AppendMarkerPositions(value, state.positionList);
        // The count of the position list is a signed 32-bit integer, like every counter here.
        CheckedAdd(static_cast<std::int32_t>(before),
                   static_cast<std::int32_t>(state.positionList.size() - before));
        // The key number is such a counter as well: a 2^31st key would overflow it.
        keyNumber = CheckedAdd(keyNumber, 1);
        return true;
      });
}

void WriteChapterList(ConversionState& state) {
  std::string chunk(kWriteChunk + kLongestTimeCode + 2, '\0');
  char* const begin = chunk.data();
  char* end = begin;
  for (const std::int32_t position : state.positionList) {
    end = WriteTimeCode(end, position);
    *end++ = '\r';
    *end++ = '\n';
    if (static_cast<std::size_t>(end - begin) >= kWriteChunk) {
      state.outputFile->Write({begin, end});
      end = begin;
    }
  }
  state.outputFile->Write({begin, end});
}

// Releases the project and closes the chapter list also when reading or writing fails; the
// failure then goes on, and the chapter list stays behind with what reached it.
class ForwardRelease {
 public:
  explicit ForwardRelease(ConversionState& state) : state_(state) {}
  ForwardRelease(const ForwardRelease&) = delete;
  ForwardRelease& operator=(const ForwardRelease&) = delete;
  ~ForwardRelease() {
    state_.project.reset();
    state_.fieldList.clear();
    state_.outputFile.reset();
  }

  void ReleaseAndClose() {
    state_.project->Release();
    state_.project.reset();
    state_.fieldList.clear();
    state_.outputFile->Close();
    state_.outputFile.reset();
  }

 private:
  ConversionState& state_;
};

}  // namespace

void ConvertProjectToChapters() {
  ConversionState& state = conversionState;
  if (!TakeInputPath(state)) {
    return;
  }
  state.project.emplace(platform::AbsolutePath(state.inputPath));
  state.outputPath = OutputPathBeside(state.inputPath, "_chapters.txt");
  CreateChapterList(state);
  ForwardRelease release(state);
  ReadMarkerPositions(state);
  WriteChapterList(state);
  release.ReleaseAndClose();
}

}  // namespace chapmark
