#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/base/Vec2.hpp"

namespace platform {

/// A missing or unreadable asset: the game cannot go on without it.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The asset folder: sprites/NAME.svg, sounds/NAME.wav and named text resources.
class Assets {
 public:
  explicit Assets(std::filesystem::path root);

  /// --assets, else the installed share folder, else the source tree's assets.
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path spritePath(const std::string& name) const;
  std::filesystem::path soundPath(const std::string& name) const;

  /// Throws AssetError when the clip's file is not there, so a scene fails at load, not mid-game.
  /// A clip once found is not looked for again: a tool loads the table scene for every shot.
  void requireSound(const std::string& name) const;

  /// Size of a sprite in SVG pixels (its width and height attributes); cached. Throws AssetError.
  Vec2 spritePixels(const std::string& name) const;

  /// A text resource read whole; an override (such as --levels) replaces the file of that name.
  /// Throws AssetError when it cannot be read.
  std::string loadText(const std::string& name) const;
  void overrideText(const std::string& name, std::filesystem::path file);
  /// The text of that name held in memory instead of any file.
  void provideText(const std::string& name, std::string text);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path> textOverrides_;
  std::map<std::string, std::string, std::less<>> providedTexts_;
  mutable std::set<std::string, std::less<>> foundSounds_;
  mutable std::map<std::string, Vec2> spriteSizes_;
};

}  // namespace platform
