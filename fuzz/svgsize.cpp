// A sprite's SVG as the game measures it when a scene is built, from a file of any shape or size:
// its width and height come out as a size in pixels (positive and finite), or the sprite is an
// asset error naming the file. Never an exception of another kind, never a wait on a pipe. What
// the size reader takes, cutting a part out of the picture takes too, or refuses.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDir.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/SvgCrop.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  auto planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzDir::Shape shape = dir.plant("sprites/s.svg", planted);
  platform::Assets assets(dir / "");  // a fresh one: sizes are kept once measured
  platform::Vec2 pixels;
  try {
    pixels = assets.spritePixels("s");
  } catch (const platform::AssetError& e) {
    if (std::string(e.what()).find("s.svg") == std::string::npos) std::abort();
    return 0;
  }
  bool small = shape == FuzzDir::Shape::File || shape == FuzzDir::Shape::Link;
  if (!small && shape != FuzzDir::Shape::Grown) std::abort();  // never read
  if (!(pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y))) std::abort();
  if (assets.spritePixels("s") != pixels) std::abort();
  if (small && platform::Assets::svgPixels(planted.bytes, "s.svg") != pixels) std::abort();
  std::string svg = assets.spriteText("s");
  platform::PictureRegion quarter{0, 0, pixels.x / 2, pixels.y / 2};
  if (auto part = platform::SvgCrop::crop(svg, quarter)) {
    if (part->find("<svg") == std::string::npos) std::abort();
  }
  return 0;
}
