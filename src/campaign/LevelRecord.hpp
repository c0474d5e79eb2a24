#pragma once

#include "table/LevelRecord.hpp"

namespace campaign {

/// The catalogue keeps what the table plays: a level's layout, its proving stroke and its share.
using Stroke = table::Stroke;
using LevelRecord = table::LevelRecord;

}  // namespace campaign
