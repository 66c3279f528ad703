#include "platform/zeroed_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Under AddressSanitizer every block comes from calloc, whose blocks it
// guards; a mapping of our own would be invisible to it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMaps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMaps = false;
#else
constexpr bool kMaps = true;
#endif
#else
constexpr bool kMaps = true;
#endif

bool Mapped(size_t bytes) { return kMaps && bytes >= kZeroedMappedFrom; }

}  // namespace

namespace zeroed_memory {

void* Map(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void Unmap(void* block, size_t bytes) { munmap(block, bytes); }

void ClearMapped(void* block, size_t bytes) {
  // Private anonymous pages given back read as zero again.
  if (madvise(block, bytes, MADV_DONTNEED) != 0) std::memset(block, 0, bytes);
}

}  // namespace zeroed_memory

void* AllocateZeroed(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (Mapped(bytes)) return zeroed_memory::Map(bytes);
  void* block = std::calloc(bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeZeroed(void* block, size_t bytes) {
  if (block == nullptr) return;
  if (bytes == 0) bytes = 1;
  if (Mapped(bytes)) {
    zeroed_memory::Unmap(block, bytes);
  } else {
    std::free(block);
  }
}

void ClearZeroed(void* block, size_t bytes) {
  if (block == nullptr) return;
  if (bytes == 0) bytes = 1;
  if (Mapped(bytes)) {
    zeroed_memory::ClearMapped(block, bytes);
  } else {
    std::memset(block, 0, bytes);
  }
}

bool AllZeroBytes(const void* block, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(block);
  // Eight bytes at a time, OR-ed together, which the compiler vectorises.
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, sizeof v);
    any |= v;
  }
  for (; i < bytes; ++i) any |= p[i];
  return any == 0;
}
