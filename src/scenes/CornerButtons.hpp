#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform
namespace sound {
class AudioManager;
}

namespace scenes {

/// The corner buttons the screens share: back to the menu at the left screen edge, quit at the
/// right, and the back key. The buttons find their edge themselves when they are created; only
/// their row is set here.
struct CornerButtons {
  /// The corner plates are drawn a little smaller than their picture, the size of the level arrows.
  static constexpr float kScale = 0.7f;
  static constexpr int kOrder = 30;

  /// The y of a row hugging the screen's top edge, with the room a corner button keeps to the
  /// side edges (half its half height).
  static float topRow(const platform::Scene& s, float scale = kScale);

  /// The plates are drawn at `scale` of their picture: kScale on a desktop, larger on a phone.
  static platform::GameObject& back(platform::Scene& s, sound::AudioManager& audio, float y, float scale = kScale);
  static platform::GameObject& quit(platform::Scene& s, sound::AudioManager& audio, float y, float scale = kScale);
  /// The back key, which returns to the menu.
  static platform::GameObject& escape(platform::Scene& s);

  /// Back, quit and the back key for a screen with a row of its own at rowY, whose leftmost
  /// picture the back button has to clear. Where the screen is too narrow for the back button
  /// beside it, both buttons go up into the top corners instead, which such screens have spare.
  static void add(platform::Scene& s, sound::AudioManager& audio, float rowY, const platform::GameObject& leftmost,
                  float scale = kScale);
};

}  // namespace scenes
