#pragma once

#include <string_view>

namespace platform {

/// A problem the player or a developer should see even with no log open: one line on stderr,
/// prefixed "carom: ". Line breaks inside the message become blanks so it stays one line.
void warn(std::string_view message);

}  // namespace platform
