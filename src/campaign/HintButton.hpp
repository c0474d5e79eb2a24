#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace campaign {

class Hint;

/// The hint control's button: each completed click asks the hint on the same object for its next
/// step.
class HintButton : public platform::SpriteButton {
 public:
  HintButton() : SpriteButton(2.0f) {}

  Hint* hint = nullptr;

 protected:
  /// A completed click; the hint decides whether a step may be given now.
  void onClick() override;
};

}  // namespace campaign
