#include "platform/headless/HeadlessFrontend.hpp"

// The frontend is header-only; this unit keeps the folder's library non-empty and checks the
// header compiles on its own.
