/*
 * Turns the stage numbers 1 to 24 into separate types with empty bodies. Measuring, the click test
 * and the opening of the stage all come from the LoadStage base, which dereferences audioManager
 * on a click, so that pointer must be set on each button first.
 */
#pragma once

#include "menus/LoadStage.hpp"

namespace menus {

// One named button per stage card of the stage select screen.
class Load01 : public LoadStage<1> {};
class Load02 : public LoadStage<2> {};
class Load03 : public LoadStage<3> {};
class Load04 : public LoadStage<4> {};
class Load05 : public LoadStage<5> {};
class Load06 : public LoadStage<6> {};
class Load07 : public LoadStage<7> {};
class Load08 : public LoadStage<8> {};
class Load09 : public LoadStage<9> {};
class Load10 : public LoadStage<10> {};
class Load11 : public LoadStage<11> {};
class Load12 : public LoadStage<12> {};
class Load13 : public LoadStage<13> {};
class Load14 : public LoadStage<14> {};
class Load15 : public LoadStage<15> {};
class Load16 : public LoadStage<16> {};
class Load17 : public LoadStage<17> {};
class Load18 : public LoadStage<18> {};
class Load19 : public LoadStage<19> {};
class Load20 : public LoadStage<20> {};
class Load21 : public LoadStage<21> {};
class Load22 : public LoadStage<22> {};
class Load23 : public LoadStage<23> {};
// The base asserts its number against Stages::kCount, so a further class here compiles only once
// that count covers it.
class Load24 : public LoadStage<24> {};

}  // namespace menus
