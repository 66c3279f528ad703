// Storage that starts as zero bytes without writing them. A large block is
// mapped fresh from the system, whose pages cost no memory until something
// is written to them; a small one comes from calloc. Tables and pictures
// made all zero and written only in part keep the rest out of the resident
// set.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// The page size blocks are mapped in, and the size from which they are.
inline constexpr size_t kZeroedPageBytes = 4096;
inline constexpr size_t kZeroedMappedFrom = 64 * 1024;

// bytes zero bytes (at least one byte is taken); throws std::bad_alloc when
// there is no memory. A mapped block starts on a page.
void* AllocateZeroed(size_t bytes);
// Frees what AllocateZeroed(bytes) returned (null does nothing).
void FreeZeroed(void* block, size_t bytes);
// Sets the block AllocateZeroed(bytes) returned back to zero bytes: a mapped
// block is handed back to the system page by page (its pages take no memory
// until written again), a small one is cleared.
void ClearZeroed(void* block, size_t bytes);
// True when every byte of [block, block + bytes) is zero.
bool AllZeroBytes(const void* block, size_t bytes);

// The mapped form on its own, whatever the block's size, which AllocateZeroed
// takes for large blocks outside sanitizer builds (tests reach it here): Map
// gives fresh zero pages, Unmap hands them back, ClearMapped makes every byte
// zero again by handing the written pages back.
namespace zeroed_memory {
void* Map(size_t bytes);
void Unmap(void* block, size_t bytes);
void ClearMapped(void* block, size_t bytes);
}  // namespace zeroed_memory

// A fixed-size array of trivially copyable elements, all zero bytes at the
// start. Copies copy the elements.
template <typename T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  ZeroedArray() = default;
  explicit ZeroedArray(size_t count)
      : data_(count ? static_cast<T*>(AllocateZeroed(count * sizeof(T))) : nullptr), size_(count) {}
  ZeroedArray(const ZeroedArray& other) : ZeroedArray(other.size_) {
    if (size_) std::memcpy(static_cast<void*>(data_), other.data_, size_ * sizeof(T));
  }
  ZeroedArray(ZeroedArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ZeroedArray& operator=(ZeroedArray other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~ZeroedArray() { FreeZeroed(data_, size_ * sizeof(T)); }

  // Every element back to zero bytes, as when made; the address stays.
  void Clear() {
    if (data_) ClearZeroed(data_, size_ * sizeof(T));
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T* cbegin() const { return data_; }
  const T* cend() const { return data_ + size_; }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
};
