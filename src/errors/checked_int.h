#pragma once

#include <cstdint>
#include <source_location>

#include "errors/error.h"

// 32-bit arithmetic of the program: every result outside the signed 32-bit range raises
// `EIntOverflow`, every negative value stored where only non-negative ones belong `ERangeError`.
namespace chapmark {

inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b,
                               std::source_location where = std::source_location::current()) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    RaiseIntOverflow(where);
  }
  return sum;
}

inline std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b,
                                    std::source_location where = std::source_location::current()) {
  std::int32_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    RaiseIntOverflow(where);
  }
  return difference;
}

inline std::int32_t CheckedMultiply(std::int32_t a, std::int32_t b,
                                    std::source_location where = std::source_location::current()) {
  std::int32_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    RaiseIntOverflow(where);
  }
  return product;
}

/// Stores a value into an unsigned variable, refusing a negative one.
inline std::uint32_t CheckedToUnsigned(
    std::int32_t value, std::source_location where = std::source_location::current()) {
  if (value < 0) {
    RaiseRangeError(where);
  }
  return static_cast<std::uint32_t>(value);
}

/// Tests an index against the bounds of its array, both inclusive.
inline void CheckIndex(std::int32_t index, std::int32_t low, std::int32_t high,
                       std::source_location where = std::source_location::current()) {
  if (index < low || index > high) {
    RaiseRangeError(where);
  }
}

}  // namespace chapmark
