#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "campaign/LinesFile.hpp"
#include "menus/Stages.hpp"
#include "platform/scene/Behaviour.hpp"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace menus {

/// Builds the stage select screen once, from "LastLevel" and the star record in "lines.dat":
/// the picture of every open stage and, under each, the points of its passed levels.
class Levels : public platform::Behaviour {
 public:
  std::string unlocked;
  /// Scratch reference while the texts are looked up; the object of "Text24" afterwards.
  platform::GameObject* canvasObj = nullptr;

  /// Reads the record and fills in the screen; other objects may not have been created yet, but
  /// the scene's objects all exist. The screen is not refreshed afterwards.
  void onCreate() override;

 private:
  using StageTexts = std::array<platform::Text*, Stages::kCount>;

  StageTexts findTexts();
  void showOpenStages(int reached) const;
  /// The points of the stage's levels below the first one not passed yet.
  int stageTotal(int stage, int reached) const;

  std::array<std::int32_t, campaign::LinesFile::kLines> levelStars{};
};

}  // namespace menus
