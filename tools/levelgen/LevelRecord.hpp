#pragma once

#include "Stroke.hpp"
#include "campaign/LevelRecord.hpp"

namespace levelgen {

/// One line of the catalogue, as the game reads it.
using LevelRecord = campaign::LevelRecord;

}  // namespace levelgen
