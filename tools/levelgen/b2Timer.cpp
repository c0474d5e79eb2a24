// This tool's own b2Timer, in place of the one in the Box2D library.
//
// Box2D times every part of each world step for its b2Profile and its time-of-impact counters,
// about 28 clock reads a step; nothing in carom ever reads those numbers, and on a virtual
// machine each read costs some 30 ns, which came to a third of a full catalogue check. The
// library calls these members through its procedure linkage table, so the executable's
// definitions take their place for every world in this process. The steps themselves are the
// same to the last bit: the timers only ever write the profile.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
