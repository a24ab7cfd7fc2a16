#include "support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace chapmark::testutil {
namespace {

struct Faults {
  std::size_t largest = ~std::size_t{0};
  // Allocations left until the one that fails; 0 when none is to fail.
  std::size_t countdown = 0;
  bool failed = false;
};

// Constant-initialised, so that it is there for the allocations made before main.
constinit Faults faults;

bool FailsNow(std::size_t size) noexcept {
  if (size > faults.largest || (faults.countdown != 0 && --faults.countdown == 0)) {
    faults.failed = true;
    return true;
  }
  return false;
}

}  // namespace

FailingAllocation::FailingAllocation(std::size_t largest, std::size_t countdown) {
  faults = {largest, countdown, false};
}

FailingAllocation::~FailingAllocation() {
  faults = {};
}

bool FailingAllocation::Failed() noexcept {
  return faults.failed;
}

}  // namespace chapmark::testutil

// The other forms of new and delete of the standard library come down to these two.
void* operator new(std::size_t size) {
  if (chapmark::testutil::FailsNow(size)) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
