#pragma once

#include "table/BallPosition.hpp"

namespace campaign {

/// The table places a layout; the catalogue holds 2400 of them.
using BallPosition = table::BallPosition;

}  // namespace campaign
