#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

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

  /// Every picture of the game takes a few KB; none is read past this.
  static constexpr std::size_t kMaxSpriteSize = 4 << 20;
  /// The 2400 layouts take 150 KB; a text resource is never read past this.
  static constexpr std::size_t kMaxTextSize = 16 << 20;

  /// The SVG of a sprite. Throws AssetError when it is missing, is not a regular file or is
  /// larger than kMaxSpriteSize.
  std::string spriteText(const std::string& name) const;

  /// Size of a sprite in SVG pixels (its width and height attributes); cached. Throws AssetError.
  Vec2 spritePixels(const std::string& name) const;
  /// The width and height attributes of an SVG's root element, as pixels. Throws AssetError,
  /// naming `source`, when either is missing or is no positive number within the float range.
  static Vec2 svgPixels(std::string_view svg, const std::string& source);

  /// A text resource; an override (such as --levels) replaces the file of that name. Reading
  /// stops after `maxLines` lines ended by "\n": lines after them are never read. Throws
  /// AssetError when it cannot be read, is not a regular file, or its lines wanted are larger
  /// than kMaxTextSize.
  std::string loadText(const std::string& name, std::size_t maxLines = SIZE_MAX) const;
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
