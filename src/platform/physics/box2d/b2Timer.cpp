// The game's own b2Timer, in place of the one in the Box2D library.
//
// Box2D times every part of each world step for its b2Profile and its time-of-impact counters,
// about 28 clock reads a step; nothing in carom ever reads those numbers, and on a virtual
// machine each read costs some 30 ns, more than half of what a table's step costs Box2D itself.
// The library calls these members through its procedure linkage table, so an executable's
// definitions take their place for every world in the process: every program built on the
// engine compiles this file in (src/CMakeLists.txt). The steps themselves are the same to the
// last bit: the timers only ever write the profile.

#include <box2d/b2_timer.h>

// The clock's fields differ by platform (none at all in the browser build).
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}
#endif

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
