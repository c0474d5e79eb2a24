#include "platform/files/Assets.hpp"

#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#ifndef CAROM_ASSETS_FROM_BINARY
#define CAROM_ASSETS_FROM_BINARY "../share/carom"
#endif

namespace platform {

namespace {

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Reads width="123" or width="123px" from the root <svg> element: the attribute after white
// space, optional space around "=", a quote, digits and points, an optional "px", a quote. Scanned
// by hand: compiling a regular expression for it cost more than all the rest of a scene load.
std::optional<float> svgLength(const std::string& svgTag, const char* attribute) {
  std::string_view tag(svgTag), name(attribute);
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
    return std::stof(std::string(tag.substr(start, end - start)));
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

Vec2 Assets::spritePixels(const std::string& name) const {
  if (auto it = spriteSizes_.find(name); it != spriteSizes_.end()) return it->second;
  auto path = spritePath(name);
  auto text = readWhole(path);
  if (!text) throw AssetError("missing sprite " + path.string());
  auto start = text->find("<svg");
  auto end = start == std::string::npos ? start : text->find('>', start);
  if (end == std::string::npos) throw AssetError("not an SVG file: " + path.string());
  std::string tag = text->substr(start, end - start);
  auto w = svgLength(tag, "width");
  auto h = svgLength(tag, "height");
  if (!w || !h || *w <= 0 || *h <= 0) throw AssetError("SVG without a pixel width and height: " + path.string());
  Vec2 size{*w, *h};
  spriteSizes_[name] = size;
  return size;
}

std::string Assets::loadText(const std::string& name) const {
  if (auto held = providedTexts_.find(name); held != providedTexts_.end()) return held->second;
  auto it = textOverrides_.find(name);
  auto path = it != textOverrides_.end() ? it->second : root_ / name;
  auto text = readWhole(path);
  if (!text) throw AssetError("cannot read " + path.string());
  return *text;
}

void Assets::overrideText(const std::string& name, std::filesystem::path file) {
  textOverrides_[name] = std::move(file);
}

void Assets::provideText(const std::string& name, std::string text) { providedTexts_[name] = std::move(text); }

}  // namespace platform
