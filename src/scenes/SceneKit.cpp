/*
 * Places and sizes what the scene builders share: camera, backdrop, picture frames and sounds. The
 * camera comes first, since visibleWidth() and backdrop() measure from the world height that
 * fitCamera() sets.
 */
#include "scenes/SceneKit.hpp"

#include <algorithm>

#include "platform/scene/Game.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/SoundPlayer.hpp"
#include "platform/scene/Sprite.hpp"
#include "sound/AudioManager.hpp"

namespace scenes {

float SceneKit::visibleWidth(const platform::Scene& s) {
  const platform::Input& in = s.game().input();
  return s.camera().worldHeight * static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
}

void SceneKit::fitCamera(platform::Scene& s, float width, float height, platform::Vec2 center) {
  const platform::Input& in = s.game().input();
  float aspect = static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
  // The camera takes only a height, so the width is turned into the height that shows it: a box of
  // 11 x 10 needs 10 at 16:9, but 11 on a square screen.
  s.camera().worldHeight = std::max(height, width / aspect);
  s.camera().center = center;
}

void SceneKit::sharpFrame(platform::Scene& s, platform::GameObject& framed, float band, float detail) {
  platform::Sprite& whole = *framed.sprite();
  whole.detail = detail;
  platform::Vec2 size = s.game().assets().spritePixels(whole.asset());
  // The top and bottom strips run the full width and the sides fill only the height between, so no
  // corner is drawn twice: 100 x 60 with a band of 10 leaves sides 40 high.
  const platform::PictureRegion parts[] = {
      {0, 0, size.x, band},
      {0, size.y - band, size.x, band},
      {0, band, band, size.y - 2 * band},
      {size.x - band, band, band, size.y - 2 * band},
  };
  const char* names[] = {"frametop", "framebottom", "frameleft", "frameright"};
  platform::Vec2 at = framed.position().xy();
  int order = whole.sortingOrder + 1;
  std::string asset = whole.asset();
  for (int i = 0; i < 4; ++i) sprite(s, names[i], asset, at, order, 1.0f, &framed).sprite()->setRegion(parts[i]);
}

void SceneKit::backdrop(platform::Scene& s) {
  float h = s.camera().worldHeight;
  float w = visibleWidth(s);
  // The larger ratio covers the screen both ways, with 2% to spare: a view 16 wide and 12 high
  // gives max(0.83, 1.11) * 1.02, about 1.13.
  float scale = std::max(w / 19.2f, h / 10.8f) * 1.02f;
  // Nothing but soft gradients: an eighth of the screen's resolution draws it just as well, in a
  // sixteenth of the time a quarter took.
  sprite(s, "hall", "hallbackground", s.camera().center, -100, scale).sprite()->detail = 0.125f;
}

sound::AudioManager& SceneKit::audio(platform::Scene& s, bool everyCue) {
  auto& o = s.createObject("AudioManager");
  o.addSoundPlayer();
  auto& a = o.addBehaviour<sound::AudioManager>();
  a.Tic = "tic";
  if (everyCue) {
    a.CueHit = "cuehit";
    a.BallHit = "ballhit";
    a.NoWin = "nowin";
    a.SimpleWin = "simplewin";
    a.BonusWin = "bonuswin";
    a.ExtraBonusWin = "extrabonuswin";
    a.Silence = "silence";
    a.EndOfGame = "endofgame";
  }
  // A cue without a name is skipped, so the menus need only the click's clip.
  for (const std::string* clip :
       {&a.CueHit, &a.BallHit, &a.NoWin, &a.SimpleWin, &a.BonusWin, &a.ExtraBonusWin, &a.Tic, &a.Silence, &a.EndOfGame})
    if (!clip->empty()) s.game().assets().requireSound(*clip);
  return a;
}

}  // namespace scenes
