#pragma once

#include <string>

#include "platform/scene/Behaviour.hpp"

namespace platform {
class GameObject;
}

namespace table {

/// The power slider's label, which shows the strength of the pull while the slider is held
/// below its rest ("45%"), where a thumb pulling it down does not cover it, and its name again
/// at rest.
class PowerReadout : public platform::Behaviour {
 public:
  /// The slider it reads, set in the scene.
  platform::GameObject* slider = nullptr;

  /// Takes the slider's rest and travel, before it is first pulled.
  void onCreate() override;
  /// Shows the strength the slider stands at now; runs after the slider's own frame.
  void onFrame() override;

 private:
  std::string name_;
  float restY_ = 0;
  float travel_ = 1;  // the slider's full height: a pull of this much is full strength
  int shown_ = -1;    // the percentage shown, -1 for the name
};

}  // namespace table
