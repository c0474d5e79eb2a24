#pragma once

#include "platform/headless/TempFolder.hpp"

/// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempDir : public platform::TempFolder {
 public:
  TempDir() : TempFolder("carom-test") {}
};
