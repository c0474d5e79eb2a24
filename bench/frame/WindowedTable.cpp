/*
 * Sets up the game scene once, then steps it by a fixed 1/60 s per call, however long the call
 * really takes. The frontend comes before the game's screen size, which is the size the window got
 * rather than the one asked for.
 */
#include "WindowedTable.hpp"

#include "menus/SceneNames.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "scenes/SceneCatalog.hpp"

namespace bench {

WindowedTable::WindowedTable(int width, int height) {
  folder_.write("levelballdata", BenchFolder::standInCatalogue());
  frontend_ = std::make_unique<platform::SdlFrontend>(width, height, false, platform::Assets::defaultRoot());
  platform::GameConfig config{folder_ / "prefs.json", folder_ / "data", platform::Assets::defaultRoot(), 1};
  game_ = std::make_unique<platform::Game>(config, audio_);
  game_->assets().overrideText("levelballdata", folder_ / "levelballdata");
  game_->prefs().setString("Sound", "On");
  game_->prefs().setString("Mode", "Campaign");
  game_->prefs().setInt("LastLevel", 1);
  game_->prefs().setInt("PlayLevel", 1);
  game_->input().setScreenSize(frontend_->width(), frontend_->height());
  scenes::SceneCatalog::registerAll(*game_);
  game_->loadScene(menus::SceneNames::kGame);
}

// Defined here because the header only declares Game and SdlFrontend, and unique_ptr needs the
// whole types to delete them.
WindowedTable::~WindowedTable() = default;

void WindowedTable::frame() {
  platform::InputFrame input = frontend_->poll();
  game_->runFrame(1.0 / 60.0, input);
  frontend_->present(*game_);
}

}  // namespace bench
