#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/TextureLru.hpp"

namespace {

using Lru = platform::TextureLru<std::tuple<std::string, int>, int>;
using Probe = std::tuple<std::string_view, int>;

// Three slots: what was drawn least recently goes first, a find counts as drawing it, and a key
// found by a view of its text is the same key as the text itself.
TEST(TextureLru, DropsTheLeastRecentlyDrawnWhenFull) {
  Lru lru(3);
  lru.insert(Probe{"Score 10", 20}, 1);
  lru.insert(Probe{"Score 20", 20}, 2);
  lru.insert(Probe{"Score 10", 40}, 3);
  ASSERT_NE(lru.find(Probe{"Score 10", 20}), nullptr);  // drawn again: now the most recent
  lru.insert(Probe{"High Score 2147483647", 20}, 4);    // takes the slot of "Score 20"
  EXPECT_EQ(lru.size(), 3u);
  EXPECT_EQ(lru.find(Probe{"Score 20", 20}), nullptr);
  const struct {
    const char* text;
    int size, value;
  } kept[] = {{"Score 10", 20, 1}, {"Score 10", 40, 3}, {"High Score 2147483647", 20, 4}};
  for (auto k : kept) {
    int* v = lru.find(std::make_tuple(std::string_view(k.text), k.size));
    ASSERT_NE(v, nullptr) << k.text << " at " << k.size;
    EXPECT_EQ(*v, k.value) << k.text << " at " << k.size;
  }
  lru.insert(Probe{"Score 10", 40}, 5);  // kept again under its own key: replaced, not doubled
  EXPECT_EQ(lru.size(), 3u);
  EXPECT_EQ(*lru.find(Probe{"Score 10", 40}), 5);
}

}  // namespace
