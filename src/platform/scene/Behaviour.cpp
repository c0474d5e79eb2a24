/*
 * Gives behaviours their way to the engine's services. Each accessor goes from the bound object to
 * its scene and on to the game, so none may be called before bind() has set object_, which rules
 * out a behaviour's constructor.
 */
#include "platform/scene/Behaviour.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

Scene& Behaviour::scene() const { return object_->scene(); }

Game& Behaviour::game() const { return object_->scene().game(); }

Input& Behaviour::input() const { return game().input(); }

Log& Behaviour::log() const { return game().log(); }

PrefsStore& Behaviour::prefs() const { return game().prefs(); }

Vec2 Behaviour::pointerWorld() const {
  const Input& in = input();
  return scene().camera().screenToWorld(in.pointerScreen(), in.screenWidth(), in.screenHeight());
}

// typeid on a polymorphic object names the derived class. __cxa_demangle allocates with malloc,
// hence std::free; if it fails, the mangled name is used. Namespaces are cut off: "platform::Door"
// gives "Door".
std::string Behaviour::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace platform
