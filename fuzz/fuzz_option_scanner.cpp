// The option scanner on arbitrary vectors and option strings.
//
// The input is lines: the first holds control bytes (may be empty), the second the option
// string, every further line a parameter (63 at most). A scan of the whole vector is checked
// against a plain model of the documented scan: the results, `optarg`, `optopt`, `optind` at
// the end and the order the vector is left in. When control bytes are given, a second scan
// takes its count from the first, its highest index from the second and, for each call in
// turn, an `optind` the caller sets from the ones after ("." leaves it alone). That scan only
// has to stay inside the vector and keep its entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "errors/error.h"
#include "finding.h"
#include "getoptlib/getoptlib.h"
#include "ownutils/split_fields.h"

namespace chapmark::fuzz {
namespace {

using getoptlib::argvarray;
using getoptlib::kHighestArgumentIndex;

constexpr std::size_t kMostParameters = 63;
// A caller that moves optind back can keep a scan going for ever; this is enough calls to go
// through the whole vector a few times.
constexpr std::size_t kMostAbusedCalls = 4 * std::tuple_size_v<argvarray>;
constexpr std::string_view kProgramPath = "/usr/bin/chapmark";

struct Call {
  std::int32_t result = -1;
  std::string optarg;
  std::optional<char> optopt;  // for an error result only: '?' and ':' may also be letters

  bool operator==(const Call&) const = default;
};

struct Scan {
  std::vector<Call> calls;  // the last one returns -1
  std::vector<std::string> vector;
  std::int32_t optind = 0;
};

bool IsOptionCluster(std::string_view entry) {
  return entry.size() > 1 && entry.front() == '-';
}

std::int32_t ByteValue(char c) {
  return static_cast<unsigned char>(c);
}

// The index of a parameter in the vector, behind the program path.
std::int32_t VectorIndex(std::size_t parameter) {
  return static_cast<std::int32_t>(parameter) + 1;
}

// The documented scan, worked through the parameters once from the front. Options and their
// arguments go to `options`, non-options to `nonOptions`; "--" ends the options and joins them.
class ScanModel {
 public:
  ScanModel(std::string_view optionString, const std::vector<std::string>& parameters)
      : parameters_(parameters),
        permute_(!optionString.starts_with('+') && !optionString.starts_with('-')),
        deliver_(optionString.starts_with('-')),
        letters_(optionString.substr(
            optionString.starts_with('+') || optionString.starts_with('-') ? 1 : 0)) {}

  Scan Run() {
    Scan scan;
    std::int32_t endIndex = VectorIndex(parameters_.size());
    std::size_t next = 0;
    while (next < parameters_.size()) {
      const std::string& entry = parameters_[next];
      if (entry == "--") {
        options_.push_back(entry);
        endIndex = VectorIndex(next + 1);
        nonOptions_.insert(nonOptions_.end(),
                           parameters_.begin() + static_cast<std::ptrdiff_t>(next) + 1,
                           parameters_.end());
        break;
      }
      if (!IsOptionCluster(entry)) {
        if (deliver_) {
          scan.calls.push_back({1, entry, std::nullopt});
        } else if (!permute_) {
          endIndex = VectorIndex(next);
          break;
        }
        nonOptions_.push_back(entry);
        ++next;
        continue;
      }
      options_.push_back(entry);
      next = ScanCluster(entry.substr(1), next + 1, scan.calls);
    }
    scan.calls.push_back({});
    scan.vector.assign(1, std::string(kProgramPath));
    if (permute_) {
      scan.vector.insert(scan.vector.end(), options_.begin(), options_.end());
      scan.vector.insert(scan.vector.end(), nonOptions_.begin(), nonOptions_.end());
      scan.optind = static_cast<std::int32_t>(options_.size()) + 1;
    } else {
      scan.vector.insert(scan.vector.end(), parameters_.begin(), parameters_.end());
      scan.optind = endIndex;
    }
    return scan;
  }

 private:
  // Returns the parameter after the cluster and any argument it takes.
  std::size_t ScanCluster(std::string rest, std::size_t next, std::vector<Call>& calls) {
    while (!rest.empty()) {
      const char letter = rest.front();
      rest.erase(0, 1);
      const std::size_t position = letter == ':' ? std::string_view::npos : letters_.find(letter);
      if (position == std::string_view::npos) {
        calls.push_back({'?', "", letter});
        continue;
      }
      const std::string_view colons = letters_.substr(position + 1, 2);
      if (!colons.starts_with(':')) {
        calls.push_back({ByteValue(letter), "", std::nullopt});
      } else if (colons == "::" || !rest.empty()) {
        calls.push_back({ByteValue(letter), rest, std::nullopt});
        return next;
      } else if (next == parameters_.size()) {
        calls.push_back({letters_.starts_with(':') ? ':' : '?', "", letter});
      } else {
        calls.push_back({ByteValue(letter), parameters_[next], std::nullopt});
        options_.push_back(parameters_[next]);
        return next + 1;
      }
    }
    return next;
  }

  const std::vector<std::string>& parameters_;
  bool permute_;
  bool deliver_;
  std::string_view letters_;
  std::vector<std::string> options_;
  std::vector<std::string> nonOptions_;
};

argvarray MakeVector(const std::vector<std::string>& parameters) {
  argvarray vector;
  vector[0] = kProgramPath;
  std::copy(parameters.begin(), parameters.end(), vector.begin() + 1);
  return vector;
}

std::vector<std::string> Valid(const argvarray& vector, std::size_t count) {
  return {vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(count)};
}

void StartScan() {
  getoptlib::optind = 0;
  getoptlib::opterr = true;
  getoptlib::optopt = '?';
}

void CheckModelScan(const std::string& optionString, const std::vector<std::string>& parameters) {
  const Scan expected = ScanModel(optionString, parameters).Run();
  argvarray vector = MakeVector(parameters);
  const auto count = static_cast<std::int32_t>(parameters.size()) + 1;
  StartScan();
  for (const Call& call : expected.calls) {
    Call actual{getoptlib::getopt(count, vector, kHighestArgumentIndex, optionString),
                getoptlib::optarg, std::nullopt};
    if (call.optopt.has_value()) {
      actual.optopt = getoptlib::optopt;
    }
    Require(actual == call, "a result differs from the model");
    Require(getoptlib::optind >= 1 && getoptlib::optind <= count, "optind left the vector");
  }
  Require(Valid(vector, static_cast<std::size_t>(count)) == expected.vector,
          "the vector is left otherwise than the model");
  Require(getoptlib::optind == expected.optind, "optind ends otherwise than the model");
}

std::vector<std::string> Sorted(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A caller that moves `optind` and passes a count and a highest index of its own choosing.
void CheckAbusedScan(std::string_view controls, const std::string& optionString,
                     const std::vector<std::string>& parameters) {
  const auto signedByte = [&](std::size_t i) {
    return static_cast<std::int32_t>(static_cast<std::int8_t>(controls[i]));
  };
  const std::int32_t count = signedByte(0);
  const std::int32_t highestIndex = controls.size() > 1 ? signedByte(1) : kHighestArgumentIndex;
  const argvarray original = MakeVector(parameters);
  const std::vector<std::string> entries = Sorted({original.begin(), original.end()});
  argvarray vector = original;
  const auto reachable =
      static_cast<std::size_t>(std::clamp(highestIndex, 0, kHighestArgumentIndex));
  StartScan();
  try {
    for (std::size_t call = 0; call < kMostAbusedCalls; ++call) {
      if (call + 2 < controls.size() && controls[call + 2] != '.') {
        getoptlib::optind = signedByte(call + 2);
      }
      const std::int32_t result = getoptlib::getopt(count, vector, highestIndex, optionString);
      Require(result == -1 || result == 1 || result == '?' || result == ':' ||
                  optionString.find(static_cast<char>(result)) != std::string::npos,
              "a result is no letter of the option string");
      if (result == -1) {
        break;
      }
    }
  } catch (const Error&) {
    // A count, highest index or optind outside the vector is refused: that is the contract.
  }
  Require(vector[0] == original[0], "the program path moved");
  Require(std::equal(vector.begin() + static_cast<std::ptrdiff_t>(reachable) + 1, vector.end(),
                     original.begin() + static_cast<std::ptrdiff_t>(reachable) + 1),
          "an entry beyond the highest index changed");
  Require(Sorted({vector.begin(), vector.end()}) == entries, "the vector lost or gained entries");
}

void FuzzOne(std::string_view input) {
  const std::vector<std::string_view> fields = ownUtils::SplitFields(input, '\n', false);
  const std::vector<std::string> lines(fields.begin(), fields.end());
  if (lines.size() < 2) {
    return;
  }
  const std::string& controls = lines[0];
  const std::string& optionString = lines[1];
  const std::vector<std::string> parameters(
      lines.begin() + 2,
      lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), kMostParameters + 2)));
  // Diagnostics go to a string: the scanner writes them, nobody needs to read them.
  const console::CapturedOutput diagnostics;
  CheckModelScan(optionString, parameters);
  if (!controls.empty()) {
    CheckAbusedScan(controls, optionString, parameters);
  }
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // The model knows the scan without POSIXLY_CORRECT; "+" gives its stopping order.
  unsetenv("POSIXLY_CORRECT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chapmark::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
