#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Game;

/// The scene as one JSON object, for the replay's "state" command: scene, time, prefs and every
/// object with its place, activity, behaviours and whatever it draws or carries.
class StateDump {
 public:
  static nlohmann::json of(Game& game);
};

}  // namespace platform
