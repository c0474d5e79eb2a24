#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform {

/// A 64-bit FNV-1a hash of what a frame draws, built up value by value, so two frames that would
/// put the same pixels on the screen can be told apart from two that would not without drawing
/// either.
class FrameHash {
 public:
  template <class T>
  requires std::is_trivially_copyable_v<T> FrameHash& add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) mix(b);
    return *this;
  }
  FrameHash& add(std::string_view text) {
    for (char c : text) mix(static_cast<unsigned char>(c));
    return add(text.size());
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(unsigned char b) {
    hash_ ^= b;
    hash_ *= 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace platform
