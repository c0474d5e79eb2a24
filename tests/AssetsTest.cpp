/*
 * Checks that a sprite's size is read from the root tag of its SVG file. Each row of the table
 * becomes a small file in a temporary folder and is read back through Assets; a row without a
 * usable size must throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.hpp"
#include "platform/files/Assets.hpp"

namespace {

struct SvgSize {
  const char* name;
  const char* tag;
  float width;
  float height;  // 0: the file gives no size
};

const SvgSize kSizes[] = {
    {"plain", R"(<svg width="40" height="20">)", 40, 20},
    {"pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40px" height="20px" viewBox="0 0 4 2">)", 40, 20},
    {"single_quotes_and_spaces", "<svg width = '12.5'\n\theight='7'>", 12.5f, 7},
    {"stroke_width_is_not_the_width", R"(<svg stroke-width="3" width="9" height="4">)", 9, 4},
    {"longer_name_is_not_the_width", R"(<svg widths="5" width="8" height="2">)", 8, 2},
    {"other_units_are_no_size", R"(<svg width="10em" height="3">)", 0, 0},
    {"empty_is_no_size", R"(<svg width="" height="3">)", 0, 0},
    {"missing_height", R"(<svg width="10">)", 0, 0},
};

class SpritePixels : public ::testing::TestWithParam<SvgSize> {};

TEST_P(SpritePixels, ReadTheRootElementsWidthAndHeight) {
  const SvgSize& c = GetParam();
  TempDir dir;
  // The declaration before the tag and the 1 by 1 rect after it would show up a reader that takes
  // its size from the wrong element.
  dir.write("sprites/s.svg",
            std::string("<?xml version=\"1.0\"?>\n") + c.tag + "<rect width=\"1\" height=\"1\"/></svg>");
  platform::Assets assets(dir.path());
  if (c.height == 0) {
    EXPECT_THROW(assets.spritePixels("s"), platform::AssetError);
    return;
  }
  platform::Vec2 size = assets.spritePixels("s");
  EXPECT_EQ(size.x, c.width);
  EXPECT_EQ(size.y, c.height);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tags, SpritePixels, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
