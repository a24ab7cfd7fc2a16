// The INI layer on a project far larger than any real one: a reverse conversion of a million
// chapters over a project of a million marker keys, against copying the same file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "platform/platform.h"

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

// A project of `kMarkerKeys` marker keys among other sections, in a folder of its own that
// goes when the program ends.
class LargeProject {
 public:
  LargeProject() {
    std::random_device random;
    do {
      folder_ = std::filesystem::temp_directory_path() /
                ("chapmark-ini-benchmark-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder_));
    std::ofstream file(Original(), std::ios::binary);
    file << "[Project]\r\nName=Movie\r\nFormat=PAL\r\n\r\n[Ruler]\r\nZoom=3\r\nMarkerNo="
         << kMarkerKeys * kPositionsPerKey << "\r\n";
    for (int number = 0; number < kMarkerKeys; ++number) {
      file << MarkerKey(number) << '=' << MarkerValue(number, 0) << "\r\n";
    }
    file << "\r\n[Tracks]\r\nCount=2\r\n\r\n[Track0]\r\nClips=0\r\n";
  }
  LargeProject(const LargeProject&) = delete;
  LargeProject& operator=(const LargeProject&) = delete;
  ~LargeProject() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Original() const { return (folder_ / "movie.wbp").string(); }
  std::string Copy() const { return (folder_ / "movie_dvdlab.wbp").string(); }
  std::int64_t Size() const { return static_cast<std::int64_t>(file_size(folder_ / "movie.wbp")); }

  // Puts a fresh copy of the project where the conversion writes.
  void Restore() const {
    std::filesystem::copy_file(Original(), Copy(),
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path folder_;
};

const LargeProject& Project() {
  static const LargeProject project;
  return project;
}

// The marker values a reverse conversion writes, made before the clock runs.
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

void BM_ReverseConversionWrites(benchmark::State& state) {
  const LargeProject& project = Project();
  const ReverseWrites writes = MakeReverseWrites();
  for (auto _ : state) {
    state.PauseTiming();
    project.Restore();
    state.ResumeTiming();
    IniFile ini(project.Copy());
    for (const std::string& key : writes.deletedKeys) {
      ini.DeleteKey("Ruler", key);
    }
    for (std::size_t index = 0; index < writes.writtenKeys.size(); ++index) {
      ini.WriteString("Ruler", writes.writtenKeys[index], writes.writtenValues[index]);
    }
    ini.WriteInteger("Ruler", "MarkerNo", kWrittenKeys * kPositionsPerKey);
    ini.Flush();
    ini.Release();
  }
  state.SetBytesProcessed(state.iterations() * project.Size());
}
BENCHMARK(BM_ReverseConversionWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFile(benchmark::State& state) {
  const LargeProject& project = Project();
  for (auto _ : state) {
    project.Restore();
  }
  state.SetBytesProcessed(state.iterations() * project.Size());
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any rewrite of the whole file costs: read it, write it beside, rename.
void BM_ReadAndReplaceFile(benchmark::State& state) {
  const LargeProject& project = Project();
  project.Restore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::ReplaceFile(project.Copy(), platform::ReadFileIfPresent(project.Copy()).value()));
  }
  state.SetBytesProcessed(state.iterations() * project.Size());
}
BENCHMARK(BM_ReadAndReplaceFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace chapmark::ini
