#pragma once

#include <string>
#include <vector>

#include "platform/base/Bounds.hpp"
#include "platform/base/Color.hpp"
#include "platform/scene/PictureRegion.hpp"

namespace platform {

class GameObject;

/// Draws one SVG asset centred on its object, at 100 SVG pixels per world unit times the object's
/// scale, turned by the object's rotation.
class Sprite {
 public:
  /// An SVG's size in its own pixels over this is its size in world units, before scale.
  static constexpr float kPixelsPerUnit = 100.0f;
  static constexpr float kUnitsPerPixel = 1.0f / kPixelsPerUnit;

  Sprite(GameObject& owner, std::string asset);

  const std::string& asset() const { return asset_; }
  /// Swapping the picture keeps place, order and tint; the size follows the new picture.
  void setAsset(std::string asset);
  /// Another picture the game may swap in during play (a lit indicator): the window makes it
  /// ready with the scene, so the swap costs a frame nothing. Its size is read now.
  void alsoShows(std::string asset);
  const std::vector<std::string>& alternates() const { return alternates_; }
  /// Draws only this part of the picture, just where it lies in the whole picture centred on the
  /// object (sharing its pixel grid, so parts drawn side by side meet without a seam); unflipped.
  /// An empty region draws the whole.
  void setRegion(PictureRegion region) { region_ = region; }
  const PictureRegion& region() const { return region_; }

  bool enabled = true;
  int sortingOrder = 0;
  Color tint;
  /// The share of its drawn size in pixels the picture is rasterized at, then stretched. A smooth
  /// picture (a soft gradient) looks the same from a quarter of the pixels, at a sixteenth of the
  /// memory and upload time.
  float detail = 1.0f;
  /// The detail of a picture of one colour all over (a dimming mask): drawn from a few pixels on
  /// every renderer, even one where stretching is slow, since its whole size would take a
  /// screen's worth of memory or more.
  static constexpr float kFlat = 0.01f;

  /// Size of the drawn picture in world units before rotation (scale included).
  Vec2 worldSize() const;
  /// The world-space box around the drawn sprite, rotation and scale included.
  Bounds visibleBounds() const;
  GameObject& owner() const { return owner_; }

 private:
  GameObject& owner_;
  std::string asset_;
  std::vector<std::string> alternates_;
  Vec2 pixels_;
  PictureRegion region_;
};

}  // namespace platform
