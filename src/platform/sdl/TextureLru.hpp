#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace platform {

/// Textures kept by what they show, the least recently drawn dropped first, so resizing the
/// window or a text that changes every frame cannot fill the video memory.
template <class Key, class Value>
class TextureLru {
 public:
  explicit TextureLru(std::size_t capacity) : capacity_(capacity) {}

  /// The value drawn for this key, now the most recent; nullptr when not kept.
  Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  Value& insert(const Key& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.emplace_front(key, std::move(value));
    index_[key] = order_.begin();
    while (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return order_.front().second;
  }

  std::size_t size() const { return order_.size(); }

 private:
  using Entry = std::pair<Key, Value>;
  std::size_t capacity_;
  std::list<Entry> order_;
  std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform
