/*
 * Runs SvgCrop::crop() over a table of SVG texts, each with a region to keep, and compares the
 * whole result, so a change outside the root tag's size and view box fails too. Where no text is
 * expected, the crop must return nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/SvgCrop.hpp"

using platform::PictureRegion;
using platform::SvgCrop;

namespace {

struct CropCase {
  const char* name;
  const char* svg;
  PictureRegion region;
  const char* expected;  // nullptr: refused
};

// Regions are x, y, width and height in pixels. In the second case 200 px show 400 units, so
// offsets and sizes double and the origin is added: x = 10 + 50 x 2 = 110, y = 20 + 25 x 2 = 70,
// size 200 by 100.
const CropCase kCases[] = {
    {"the view box moves and shrinks with the part",
     R"(<svg xmlns="x" width="1300px" height="700px" viewBox="0 0 1300 700"><rect width="9"/></svg>)",
     {0, 632, 1300, 68},
     R"(<svg xmlns="x" width="1300px" height="68px" viewBox="0 632 1300 68"><rect width="9"/></svg>)"},
    {"a view box at another scale and origin is cut in its own units",
     R"(<svg width='200' height='100' viewBox='10,20 400 200'><g/></svg>)",
     {50, 25, 100, 50},
     R"(<svg width="100px" height="50px" viewBox="110 70 200 100"><g/></svg>)"},
    {"without a view box the picture's pixels are its units",
     R"(<?xml version="1.0"?><svg width="64" height="32"><g width="5"/></svg>)",
     {16, 8, 32, 16},
     R"(<?xml version="1.0"?><svg width="32px" height="16px" viewBox="16 8 32 16"><g width="5"/></svg>)"},
    {"a self-closing root stays self-closing",
     R"(<svg width="10" height="10"/>)",
     {0, 0, 5, 5},
     R"(<svg width="5px" height="5px" viewBox="0 0 5 5"/>)"},
    {"no pixel size", R"(<svg viewBox="0 0 10 10"></svg>)", {0, 0, 5, 5}, nullptr},
    {"a size in other units", R"(<svg width="10cm" height="10cm"></svg>)", {0, 0, 5, 5}, nullptr},
    {"an unquoted attribute", R"(<svg width=10 height="10"></svg>)", {0, 0, 5, 5}, nullptr},
    {"an unclosed quote", R"(<svg width="10 height="10></svg>)", {0, 0, 5, 5}, nullptr},
    {"not an SVG", "<html></html>", {0, 0, 5, 5}, nullptr},
    {"an empty part", R"(<svg width="10" height="10"></svg>)", {0, 0, 0, 5}, nullptr},
};

TEST(SvgCrop, GivesTheRootThePartsSizeAndViewBoxAndNothingElse) {
  for (const CropCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto cut = SvgCrop::crop(c.svg, c.region);
    if (!c.expected) {
      EXPECT_FALSE(cut) << *cut;
    } else {
      // Stops the test before an empty result is dereferenced.
      ASSERT_TRUE(cut);
      EXPECT_EQ(*cut, c.expected);
    }
  }
}

}  // namespace
