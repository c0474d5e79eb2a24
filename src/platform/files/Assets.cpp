#include "platform/files/Assets.hpp"

#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/base/Numbers.hpp"
#include "platform/files/RegularFile.hpp"

#ifndef CAROM_ASSETS_FROM_BINARY
#define CAROM_ASSETS_FROM_BINARY "../share/carom"
#endif

namespace platform {

namespace {

// Finds width="123" or width="123px" in the root <svg> element: the attribute after white
// space, optional space around "=", a quote, digits and points, an optional "px", a quote; gives
// the digits and points. Scanned by hand: compiling a regular expression for it cost more than
// all the rest of a scene load.
std::optional<std::string_view> svgLength(std::string_view tag, std::string_view name) {
  auto space = [&](std::size_t i) { return i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])); };
  auto quote = [&](std::size_t i) { return i < tag.size() && (tag[i] == '"' || tag[i] == '\''); };
  for (std::size_t at = tag.find(name, 1); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (!space(at - 1)) continue;
    std::size_t i = at + name.size();
    while (space(i)) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    for (++i; space(i);) ++i;
    if (!quote(i)) continue;
    std::size_t start = ++i;
    while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.')) ++i;
    std::size_t end = i;
    if (tag.compare(i, 2, "px") == 0) i += 2;
    if (end == start || !quote(i)) continue;
    return tag.substr(start, end - start);
  }
  return std::nullopt;
}

// The share folder of an installed tree, from where the binary really is: the tree may have been
// moved, or unpacked somewhere else than it was built to go.
std::filesystem::path besideBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return (self.parent_path() / CAROM_ASSETS_FROM_BINARY).lexically_normal();
}

}  // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Assets::defaultRoot() {
  auto complete = [](const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::exists(dir / "levelballdata", ec);
  };
  if (auto beside = besideBinary(); complete(beside)) return beside;
  if (complete(CAROM_INSTALLED_ASSETS)) return CAROM_INSTALLED_ASSETS;
  return CAROM_SOURCE_ASSETS;
}

std::filesystem::path Assets::spritePath(const std::string& name) const { return root_ / "sprites" / (name + ".svg"); }

std::filesystem::path Assets::soundPath(const std::string& name) const { return root_ / "sounds" / (name + ".wav"); }

void Assets::requireSound(const std::string& name) const {
  if (foundSounds_.contains(name)) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundPath(name), ec))
    throw AssetError("missing sound " + soundPath(name).string());
  foundSounds_.insert(name);
}

std::string Assets::spriteText(const std::string& name) const {
  IoError error;
  auto text = RegularFile::read(spritePath(name), kMaxSpriteSize, &error);
  if (text) return std::move(*text);
  if (error.kind == "FileNotFoundException") throw AssetError("missing sprite " + spritePath(name).string());
  throw AssetError("cannot read sprite " + spritePath(name).string() + ": " + error.message);
}

Vec2 Assets::spritePixels(const std::string& name) const {
  if (auto it = spriteSizes_.find(name); it != spriteSizes_.end()) return it->second;
  Vec2 size = svgPixels(spriteText(name), spritePath(name).string());
  spriteSizes_[name] = size;
  return size;
}

Vec2 Assets::svgPixels(std::string_view svg, const std::string& source) {
  auto start = svg.find("<svg");
  auto end = start == std::string_view::npos ? start : svg.find('>', start);
  if (end == std::string_view::npos) throw AssetError("not an SVG file: " + source);
  std::string_view tag = svg.substr(start, end - start);
  auto w = svgLength(tag, "width");
  auto h = svgLength(tag, "height");
  if (!w || !h) throw AssetError("SVG without a pixel width and height: " + source);
  auto pixels = [&](std::string_view digits) {
    auto v = Numbers::parseFloat(digits);
    if (!v || !(*v > 0) || !std::isfinite(*v))
      throw AssetError("SVG width or height \"" + std::string(digits.substr(0, 40)) + "\" is not a size: " + source);
    return *v;
  };
  return {pixels(*w), pixels(*h)};
}

std::string Assets::loadText(const std::string& name, std::size_t maxLines) const {
  if (auto held = providedTexts_.find(name); held != providedTexts_.end()) return held->second;
  auto it = textOverrides_.find(name);
  auto path = it != textOverrides_.end() ? it->second : root_ / name;
  IoError error;
  auto text = RegularFile::readStart(path, kMaxTextSize, maxLines, &error);
  if (!text) throw AssetError("cannot read " + path.string() + ": " + error.message);
  // Cut by the limit, not after its lines: the rest would be read as something it is not.
  if (!text->whole && text->bytes.size() == kMaxTextSize)
    throw AssetError("cannot read " + path.string() + ": it " + RegularFile::tooLarge(kMaxTextSize));
  return std::move(text->bytes);
}

void Assets::overrideText(const std::string& name, std::filesystem::path file) {
  textOverrides_[name] = std::move(file);
}

void Assets::provideText(const std::string& name, std::string text) { providedTexts_[name] = std::move(text); }

}  // namespace platform
