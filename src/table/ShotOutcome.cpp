/*
 * Fetches the record of rated shots from the Game's shared state.
 */
#include "table/ShotOutcome.hpp"

#include "platform/scene/Game.hpp"

namespace table {

ShotOutcome& ShotOutcome::of(platform::Game& game) { return game.shared<ShotOutcome>(); }

}  // namespace table
