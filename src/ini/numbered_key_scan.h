#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reading a series of keys, "Name0", "Name1" and on, from the bytes of an INI file as they
// come, without loading the file: a large project is read once, in pieces, and none of it
// is held. The keys are found as `IniDocument` finds them, for as long as they stand in the
// file in the order of their numbers, which is how programs write them.
namespace chapmark::ini {

/// Sets `name` to the name of key `number` of a series: `prefix` and the number in decimal.
/// Reuses the room `name` has, since a large series names a key for every line.
void SetNumberedKeyName(std::string& name, std::string_view prefix, std::uint64_t number);

/// Reads the keys `prefix`0, `prefix`1, ... of the first section named `section` from the
/// bytes of a file, given piece by piece, and gives their values, each as
/// `IniDocument::ReadString` reads it, to a visitor in turn, until a key is missing or the
/// visitor returns false. A key of the series met out of turn (after a gap, or a second line
/// of a name) stops the scan as out of order: from the key it was to read next, only a
/// document loaded whole can tell where the keys are.
class NumberedKeyScan {
 public:
  /// Takes a value; returns whether to read the next key.
  using Visit = std::function<bool(std::string_view)>;

  enum class Outcome : std::uint8_t {
    kReading,     ///< wants more of the file
    kDone,        ///< a key was missing, or the visitor asked for no more
    kOutOfOrder,  ///< a key stands out of turn; nothing from `NextNumber` on was read
  };

  NumberedKeyScan(std::string_view section, std::string_view prefix, Visit visit);

  /// Takes the next piece of the file's bytes; pieces may cut lines anywhere. Ignored once
  /// the scan is no longer reading. What the visitor throws goes on.
  void Take(std::string_view piece);

  /// The file has ended: reads its last line if it has no line break.
  void Finish();

  Outcome State() const { return state_; }

  /// The number of the key the scan was to read next.
  std::uint64_t NextNumber() const { return number_; }

 private:
  void TakeLine(std::string_view content);
  void TakeKeyLine(std::string_view content, std::string_view name);

  std::string section_;
  std::string prefix_;
  Visit visit_;
  std::uint64_t number_ = 0;
  std::string name_;  // of key `number_`
  bool inSection_ = false;
  bool firstLine_ = true;
  std::string partialLine_;  // the start of a line that a piece ended in
  Outcome state_ = Outcome::kReading;
};

}  // namespace chapmark::ini
