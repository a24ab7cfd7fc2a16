#pragma once

namespace chapmark {

/// The code of an I/O error and how its number reads. A code of the program's own means what
/// the program's texts say: 2 file not found, 3 bad file name, 4 too many open files, 5 access
/// denied, any other code just its number (Windows error codes are such codes as they are). A
/// system error number that none of those meanings covers shows as its number only, also where
/// it equals one of them: EIO is 5 on Linux, and not "access denied".
class InOutErrorCode {
 public:
  /// The program's own code `code`.
  static constexpr InOutErrorCode ProgramCode(int code) { return {code, true}; }
  /// A system error number that no code of the program's stands for.
  static constexpr InOutErrorCode OtherSystemError(int number) { return {number, false}; }

  /// The number the message shows, or whose text it shows.
  constexpr int Number() const noexcept { return number_; }
  /// True when the number is the program's own code, so that 2 to 5 have their texts.
  constexpr bool IsProgramCode() const noexcept { return programCode_; }

  bool operator==(const InOutErrorCode&) const = default;

 private:
  constexpr InOutErrorCode(int number, bool programCode)
      : number_(number), programCode_(programCode) {}

  int number_;
  bool programCode_;
};

/// The program's codes with a fixed meaning of its own.
inline constexpr InOutErrorCode kFileNotOpen = InOutErrorCode::ProgramCode(103);
inline constexpr InOutErrorCode kStdoutWriteFailed = InOutErrorCode::ProgramCode(105);

}  // namespace chapmark
