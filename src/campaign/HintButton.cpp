/*
 * Hands each completed click to Hint::Ask, which ignores it while balls move.
 */
#include "campaign/HintButton.hpp"

#include "campaign/Hint.hpp"

namespace campaign {

void HintButton::onClick() { hint->Ask(); }

}  // namespace campaign
