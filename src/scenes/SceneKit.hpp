#pragma once

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Text.hpp"

namespace sound {
class AudioManager;
}

namespace scenes {

/// Small helpers every scene builder uses to place its objects.
struct SceneKit {
  static platform::GameObject& sprite(platform::Scene& s, const std::string& name, const std::string& asset,
                                      platform::Vec2 at, int order, float scale = 1.0f,
                                      platform::GameObject* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    o.setPosition({at.x, at.y, 0});
    o.setLocalScale({scale, scale});
    o.addSprite(asset).sortingOrder = order;
    return o;
  }

  static platform::GameObject& text(platform::Scene& s, const std::string& name, const std::string& content,
                                    platform::Vec2 at, float height, platform::GameObject* parent = nullptr,
                                    platform::Text::Align align = platform::Text::Align::Center) {
    auto& o = s.createObject(name, parent);
    o.setPosition({at.x, at.y, 0});
    auto& t = o.addText(content);
    t.height = height;
    t.align = align;
    t.color = kIvory;
    return o;
  }

  static platform::GameObject& image(platform::Scene& s, const std::string& name, const std::string& asset,
                                     platform::Vec2 at, int order) {
    auto& o = s.createObject(name);
    o.setPosition({at.x, at.y, 0});
    o.addImage(asset).sortingOrder = order;
    return o;
  }

  /// The visible world width for the scene's camera on the current screen.
  static float visibleWidth(const platform::Scene& s);
  /// Fits a box of world content (width, height) on the screen, whatever its aspect.
  static void fitCamera(platform::Scene& s, float width, float height, platform::Vec2 center);
  /// Redraws the outer `band` SVG pixels of a sprite's picture sharp, in four parts over it, and
  /// turns the sprite itself down to `detail`: for a picture whose inside is soft gradients.
  static void sharpFrame(platform::Scene& s, platform::GameObject& framed, float band, float detail);
  /// The hall's dark backdrop, stretched to cover the whole screen.
  static void backdrop(platform::Scene& s);
  /// The scene's "AudioManager": a sound player and its cues' clips, every cue's on the table
  /// (`everyCue`) and the click's alone in the menus, which only ever click. Each clip is looked
  /// for now, so a missing one fails the scene's load and not a shot.
  static sound::AudioManager& audio(platform::Scene& s, bool everyCue);

  static constexpr platform::Color kIvory{0.95f, 0.91f, 0.82f, 1};
  static constexpr platform::Color kGold{0.96f, 0.78f, 0.36f, 1};
};

}  // namespace scenes
