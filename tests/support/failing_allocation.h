#pragma once

#include <cstddef>

// A fault seam for running out of memory: a test program linked with failing_allocation.cpp
// has an operator new that a `FailingAllocation` makes throw std::bad_alloc, as it does when
// memory is exhausted. Without one alive, it allocates as always.
namespace chapmark::testutil {

class FailingAllocation {
 public:
  /// While alive, every allocation of more than `largest` bytes fails: a memory limit that
  /// leaves room for small things only.
  static FailingAllocation Above(std::size_t largest) { return {largest, 0}; }
  /// While alive, the `count`-th allocation from now fails, and only that one.
  static FailingAllocation Nth(std::size_t count) { return {kNoLimit, count}; }

  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  ~FailingAllocation();

  /// True once an allocation has failed.
  static bool Failed() noexcept;

 private:
  static constexpr std::size_t kNoLimit = ~std::size_t{0};

  FailingAllocation(std::size_t largest, std::size_t countdown);
};

}  // namespace chapmark::testutil
