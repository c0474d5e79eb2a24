#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

/// Textures kept by what they show, the least recently drawn dropped first, so resizing the
/// window or a text that changes every frame cannot fill the video memory. Its slots and their
/// index are made once, at their full number: finding a texture, or keeping a new one in place of
/// the oldest, allocates nothing (but what assigning a key may need: a longer text than its slot
/// held before). A key is looked up by anything that compares with it, e.g. a tuple of views.
template <class Key, class Value>
class TextureLru {
 public:
  explicit TextureLru(std::size_t capacity) : slots_(capacity) { order_.reserve(capacity); }

  /// The value drawn for this key, now the most recent; nullptr when not kept.
  template <class Probe>
  Value* find(const Probe& key) {
    Slot* s = slotOf(key);
    if (!s) return nullptr;
    s->used = ++clock_;
    return &s->value;
  }

  /// Keeps the value for this key, in place of the least recently drawn when all slots are taken.
  template <class Probe>
  Value& insert(const Probe& key, Value value) {
    Slot* s = slotOf(key);
    if (!s) s = &freeSlot(key);
    s->value = std::move(value);
    s->used = ++clock_;
    return s->value;
  }

  std::size_t size() const { return order_.size(); }

  /// Every slot's key, taken or not, e.g. to give each room for a long text before any is drawn.
  template <class F>
  void forEachKey(F f) {
    for (Slot& s : slots_) f(s.key);
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    std::uint64_t used = 0;  // 0: never taken
  };

  /// The taken slots' indices, in key order.
  template <class Probe>
  std::vector<std::size_t>::iterator lowerBound(const Probe& key) {
    return std::lower_bound(order_.begin(), order_.end(), key,
                            [this](std::size_t i, const Probe& k) { return slots_[i].key < k; });
  }

  template <class Probe>
  Slot* slotOf(const Probe& key) {
    auto it = lowerBound(key);
    if (it == order_.end() || key < slots_[*it].key) return nullptr;
    return &slots_[*it];
  }

  /// A slot taken for the key: a free one, or the least recently drawn, given up first.
  template <class Probe>
  Slot& freeSlot(const Probe& key) {
    // Slots are taken in turn and, once all are, only ever handed on: the first `size()` are taken.
    std::size_t i = order_.size();
    if (i == slots_.size()) {
      i = *std::min_element(order_.begin(), order_.end(),
                            [this](std::size_t a, std::size_t b) { return slots_[a].used < slots_[b].used; });
      order_.erase(lowerBound(slots_[i].key));
      slots_[i].value = Value{};
    }
    slots_[i].key = key;
    order_.insert(lowerBound(key), i);
    return slots_[i];
  }

  std::vector<Slot> slots_;
  std::vector<std::size_t> order_;
  std::uint64_t clock_ = 0;
};

}  // namespace platform
