#pragma once

#include "campaign/LevelRecord.hpp"

namespace levelgen {

/// A stroke as the player gives it, as the catalogue keeps it.
using Stroke = campaign::Stroke;

}  // namespace levelgen
