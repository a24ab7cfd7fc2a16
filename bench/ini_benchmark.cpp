// The INI document on a project far larger than any real one: a reverse conversion of a million
// chapters over a project of a million marker keys, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ini/ini_document.h"

namespace chapmark::ini {
namespace {

constexpr int kMarkerKeys = 1'000'000;
constexpr int kPositionsPerKey = 8;
constexpr int kDeletedKeys = 256;
constexpr int kWrittenKeys = 125'000;

std::string MarkerKey(int number) {
  return "MarkerPosition" + std::to_string(number);
}

// Eight positions of a marker value, each of up to ten digits as real positions have.
std::string MarkerValue(int number, std::uint32_t salt) {
  std::string value;
  for (int position = 0; position < kPositionsPerKey; ++position) {
    const auto index = static_cast<std::uint64_t>(number) * kPositionsPerKey +
                       static_cast<std::uint64_t>(position);
    value += std::to_string((index * 2'147'483 + salt) % 2'147'483'647u) + ' ';
  }
  return value;
}

// A project of `kMarkerKeys` marker keys among other sections, as its file holds it.
const std::string& LargeProject() {
  static const std::string project = [] {
    std::string bytes =
        "[Project]\r\nName=Movie\r\nFormat=PAL\r\n\r\n[Ruler]\r\nZoom=3\r\nMarkerNo=" +
        std::to_string(kMarkerKeys * kPositionsPerKey) + "\r\n";
    for (int number = 0; number < kMarkerKeys; ++number) {
      bytes += MarkerKey(number) + '=' + MarkerValue(number, 0) + "\r\n";
    }
    return bytes + "\r\n[Tracks]\r\nCount=2\r\n\r\n[Track0]\r\nClips=0\r\n";
  }();
  return project;
}

// The keys and values a reverse conversion writes, made before the clock runs.
struct ReverseWrites {
  std::vector<std::string> deletedKeys;
  std::vector<std::string> writtenKeys;
  std::vector<std::string> writtenValues;
};

ReverseWrites MakeReverseWrites() {
  ReverseWrites writes;
  for (int number = 0; number < kDeletedKeys; ++number) {
    writes.deletedKeys.push_back(MarkerKey(number));
  }
  for (int number = 0; number < kWrittenKeys; ++number) {
    writes.writtenKeys.push_back(MarkerKey(number));
    writes.writtenValues.push_back(MarkerValue(number, 1));
  }
  return writes;
}

// Reads the project, deletes the first 256 marker keys, writes the new ones and the count, and
// serializes the result.
void BM_ReverseConversionEdits(benchmark::State& state) {
  const std::string& project = LargeProject();
  const ReverseWrites writes = MakeReverseWrites();
  for ([[maybe_unused]] auto _ : state) {
    // The program moves the bytes it read into the document; a copy to move is made off the
    // clock.
    state.PauseTiming();
    std::string bytes = project;
    state.ResumeTiming();
    IniDocument document(std::move(bytes));
    for (const std::string& key : writes.deletedKeys) {
      document.DeleteKey("Ruler", key);
    }
    for (std::size_t index = 0; index < writes.writtenKeys.size(); ++index) {
      document.WriteString("Ruler", writes.writtenKeys[index], writes.writtenValues[index]);
    }
    document.WriteString("Ruler", "MarkerNo", std::to_string(kWrittenKeys * kPositionsPerKey));
    benchmark::DoNotOptimize(document.Serialize());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(project.size()));
}
BENCHMARK(BM_ReverseConversionEdits)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any edit of the whole project costs: a copy of its bytes.
void BM_CopyBytes(benchmark::State& state) {
  const std::string& project = LargeProject();
  for ([[maybe_unused]] auto _ : state) {
    std::string copy = project;
    benchmark::DoNotOptimize(copy);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(project.size()));
}
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace chapmark::ini
