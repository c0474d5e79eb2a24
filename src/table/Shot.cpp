/*
 * Records a shot's contacts in order and works out the carom from them.
 */
#include "table/Shot.hpp"

#include <algorithm>

namespace table {

void Shot::restart() {
  from = {};
  stroke = {};
  contacts.clear();
  cushionsBeforeCarom = 0;
  carom_ = false;
}

void Shot::add(Touch touch) {
  // Cushions count only until both balls are touched: cushion, red, cushion, yellow, cushion gives
  // 2.
  if (touch == Touch::Cushion && !carom_) ++cushionsBeforeCarom;
  contacts.push_back(touch);
  if (touch == Touch::Red || touch == Touch::Yellow) carom_ = hits(Touch::Red) > 0 && hits(Touch::Yellow) > 0;
}

std::int32_t Shot::hits(Touch touch) const {
  return static_cast<std::int32_t>(std::count(contacts.begin(), contacts.end(), touch));
}

}  // namespace table
