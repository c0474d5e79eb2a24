#pragma once

#include "platform/scene/Behaviour.hpp"

namespace table {

/// The slider's groove: measures its own picture and does nothing more.
class Shooter : public platform::Behaviour {
 private:
  platform::Vec2 shooterSize;

 public:
  /// Measures the groove's picture once.
  void onCreate() override;
};

}  // namespace table
