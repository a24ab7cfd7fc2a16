#include <sys/mman.h>

#include <cstdlib>
#include <new>

// Every page of fresh memory costs a page fault the first time it is touched, and on the
// virtual machines chapmark was measured on, a fault takes tens of microseconds: reading a
// 14 MB project into ordinary 4 KiB pages took longer than copying the file five times. The
// few large blocks of a run (a file's bytes, its table of lines, the file written back) are
// therefore made of transparent huge pages, one fault per 2 MiB; small blocks keep the
// allocator's own pages.
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = kHugePage / 2;

void* AllocateOrNull(std::size_t size) noexcept {
  if (size < kLargeBlock) {
    return std::malloc(size == 0 ? 1 : size);
  }
  // Whole huge pages on their own boundary, so that no end of the block falls back to small
  // pages; a size this close to the end of the address space cannot be had at all.
  if (size > ~std::size_t{0} - kHugePage) {
    return nullptr;
  }
  const std::size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block != nullptr) {
    // Advice only: without huge pages the block is simply made of small ones.
    static_cast<void>(madvise(block, rounded, MADV_HUGEPAGE));
  }
  return block;
}

}  // namespace

// The library's other forms (arrays, nothrow) call these.
void* operator new(std::size_t size) {
  for (;;) {
    if (void* block = AllocateOrNull(size); block != nullptr) {
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}
