// The game in a browser page. The page (web/) fetches the files, loads the player's folder from
// IndexedDB and starts this with a command line built from its URL, so a replay runs exactly as
// `carom --headless --replay NAME` does on a desktop; without a replay the player plays.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.hpp"
#include "app/Session.hpp"
#include "menus/SceneNames.hpp"
#include "platform/headless/HeadlessFrontend.hpp"
#include "platform/replay/StateDump.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlError.hpp"
#include "platform/web/BrowserFrontend.hpp"
#include "platform/web/BrowserLoop.hpp"
#include "platform/web/BrowserStorage.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

// The page calls into these between frames; they live until the page goes.
std::unique_ptr<platform::Frontend> frontend;
std::unique_ptr<platform::AudioDevice> audio;
std::unique_ptr<app::Options> options;
std::unique_ptr<app::Session> session;
platform::BrowserFrontend* browserFrontend = nullptr;

EM_JS(void, tellPageEnded, (int exitCode), {
  if (Module.caromEnded) Module.caromEnded(exitCode);
});

void openLive() {
  auto window = std::make_unique<platform::BrowserFrontend>(options->width, options->height, *options->assets);
  auto sound = std::make_unique<platform::SdlAudio>(*options->assets);
  platform::BrowserFrontend& shown = *window;
  platform::SdlAudio& heard = *sound;
  window->onFocusChanged = [&shown, &heard](bool) { heard.setMuted(shown.paused()); };
  // Opening the sound device makes an AudioContext, which the first frame need not wait for;
  // it is there before any tap can ask for a sound.
  window->afterFirstFrame = [&heard] { heard.open(); };
  browserFrontend = window.get();
  frontend = std::move(window);
  audio = std::move(sound);
}

/// The options and the window: an exit code, or -1 to go on once the saves are in.
int open(int argc, char** argv) {
  if (argc <= 1) {
    // The page without a query: the game as it starts with no command line. The parser is left
    // out, which saves a few tens of milliseconds of the first start.
    options = std::make_unique<app::Options>();
    options->scene = scenes::SceneCatalog::firstScene();
  } else {
    int exitCode = 0;
    auto parsed = app::parseCommandLine(argc, argv, exitCode);
    if (!parsed) return exitCode;
    options = std::make_unique<app::Options>(std::move(*parsed));
  }
  if (!options->assets) options->assets = "/assets";
  // The page keeps every line for tools (window.caromOutput); it shows them only when asked to.
  options->harnessLines = true;
  if (!options->log) options->log = "-";
  platform::BrowserStorage::keepInStep();
  if (options->headless) {
    frontend = std::make_unique<platform::HeadlessFrontend>(options->width, options->height, options->pixelRatio);
    audio = std::make_unique<platform::SilentAudio>();  // as carom --headless: the game says what sounds
    return -1;
  }
  try {
    openLive();
  } catch (const platform::SdlError& e) {
    std::cerr << "carom: " << e.what() << '\n';
    return 1;
  }
  return -1;
}

/// The game, with the player's files in its folder: an exit code, or -1 while it runs.
int play() {
  session = std::make_unique<app::Session>(*options, *frontend, *audio, std::cout);
  if (!session->start()) return session->finish();
  if (browserFrontend && session->game()) {
    try {
      browserFrontend->beforeFirstFrame(*session->game());
    } catch (const platform::SdlError& e) {
      std::cerr << "carom: " << e.what() << '\n';
      session->finish();
      return 1;
    }
  }
  auto pace = options->headless ? platform::BrowserLoop::Pace::BackToBack : platform::BrowserLoop::Pace::Display;
  platform::BrowserLoop::start(
      pace,
      [] {
        bool goesOn = session->pass();
        if (session->game()) platform::BrowserStorage::afterFrame(session->game()->saveHealth());
        return goesOn;
      },
      [] {
        int code = session->finish();
        std::cout.flush();
        tellPageEnded(code);
      });
  return -1;
}

void ended(int code) {
  std::cout.flush();
  tellPageEnded(code);
}

// The saves are read from the browser's storage from the page's start; holding and reading them
// can take a fresh profile tens of milliseconds, in which the window is made.
EM_JS(void, whenSavesIn, (), {
  if (Module.caromSavesIn) {
    Module.caromSavesIn.then(function() { Module._carom_play(); });
  } else {
    Module._carom_play();
  }
});

}  // namespace

extern "C" {

/// The player's files are in the folder (whenSavesIn): the game starts. Runs once.
EMSCRIPTEN_KEEPALIVE void carom_play() {
  int code = play();
  if (code >= 0) ended(code);
}

/// The page's history went back (the phone's back gesture or button, the browser's back).
EMSCRIPTEN_KEEPALIVE void carom_back() {
  if (browserFrontend) browserFrontend->pressBack();
}

/// The scene as the replay command "state" prints it, for tools driving the page; valid until
/// the next call.
EMSCRIPTEN_KEEPALIVE const char* carom_state() {
  static std::string kept;
  kept = session && session->game() ? platform::StateDump::of(*session->game()).dump() : "null";
  return kept.c_str();
}

/// How the current scene is seen: the camera's centre and world height, the screen in pixels,
/// its pixels per CSS pixel and the safe area's insets (in pixels), so a tool can turn world
/// points into places to touch and world units into CSS pixels; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* carom_view() {
  static std::string kept;
  platform::Game* game = session ? session->game() : nullptr;
  if (!game || !game->scene()) return "null";
  const platform::Camera& c = game->scene()->camera();
  nlohmann::json view{{"centerX", c.center.x},
                      {"centerY", c.center.y},
                      {"worldHeight", c.worldHeight},
                      {"width", game->input().screenWidth()},
                      {"height", game->input().screenHeight()},
                      {"pixelRatio", game->input().pixelRatio()}};
  platform::SafeArea safe = game->input().safeArea();
  view["safeArea"] = {{"left", safe.left}, {"right", safe.right}, {"top", safe.top}, {"bottom", safe.bottom}};
  kept = view.dump();
  return kept.c_str();
}

/// A finger on the canvas, at the CSS position the browser gives (a fraction of a pixel kept):
/// kind 0 down, 1 moved, 2 up.
EMSCRIPTEN_KEEPALIVE void carom_touch(int kind, int finger, double x, double y) {
  if (browserFrontend) browserFrontend->touch(kind, finger, x, y);
}

/// The player pressed the mouse or a key on the page (the page's own listeners, beside SDL's):
/// a game resting on a still screen takes it at the next displayed frame.
EMSCRIPTEN_KEEPALIVE void carom_wake() {
  if (browserFrontend) browserFrontend->wake();
}

/// The page has every file in (1: holds the player's touches until then; 0: lets them through).
EMSCRIPTEN_KEEPALIVE void carom_hold_input(int hold) {
  if (browserFrontend) browserFrontend->holdInput(hold != 0);
}

/// 1 when the game is between shots with no finger down (the table's balls all still, or a menu),
/// so the page may reload it for a new version without breaking into play; 0 otherwise.
EMSCRIPTEN_KEEPALIVE int carom_at_rest() {
  platform::Game* game = session ? session->game() : nullptr;
  if (!game || !game->scene() || game->input().pointerHeld()) return 0;
  // The menu's balls drift for ever; only the table's make a shot.
  if (game->scene()->name() != menus::SceneNames::kGame) return 1;
  for (const auto& object : game->scene()->objects()) {
    const platform::RigidBody* body = object->rigidBody();
    if (body && body->velocity() != platform::Vec2{}) return 0;
  }
  return 1;
}

/// The page hides the game (a phone held upright) or shows it again.
EMSCRIPTEN_KEEPALIVE void carom_set_away(int away) {
  if (browserFrontend) browserFrontend->setAway(away != 0);
}
}

int main(int argc, char** argv) {
  int code = open(argc, argv);
  if (code >= 0)
    ended(code);
  else
    whenSavesIn();
  return 0;
}
