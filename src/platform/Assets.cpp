/*
 * Maps asset names to files under one root folder and reads them. Sprite sizes come from the text
 * of the SVG's opening tag and are cached by name, while other texts are read anew on each call
 * and can be redirected to another file. Files that are missing or unusable end in an AssetError.
 */
#include "platform/Assets.hpp"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace platform {

namespace {

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file still gives an empty string: inserting nothing marks the output stream as
  // failed, not the input.
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Reads width="123" or width="123px" from the root <svg> element.
std::optional<float> svgLength(const std::string& svgTag, const char* attribute) {
  // The leading blank keeps "stroke-width" from matching "width". Units other than px, such as
  // "50%", do not match.
  std::regex pattern(std::string("\\s") + attribute + "\\s*=\\s*[\"']([0-9.]+)(px)?[\"']");
  std::smatch m;
  if (!std::regex_search(svgTag, m, pattern)) return std::nullopt;
  return std::stof(m[1].str());
}

}  // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Assets::defaultRoot() {
  std::filesystem::path installed = CAROM_INSTALLED_ASSETS;
  std::error_code ec;
  // The error code overload does not throw on a file system error; the folder then counts as
  // absent and the source assets are used.
  if (std::filesystem::exists(installed / "levelballdata", ec)) return installed;
  return CAROM_SOURCE_ASSETS;
}

std::filesystem::path Assets::spritePath(const std::string& name) const {
  return root_ / "sprites" / (name + ".svg");
}

std::filesystem::path Assets::soundPath(const std::string& name) const {
  return root_ / "sounds" / (name + ".wav");
}

void Assets::requireSound(const std::string& name) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundPath(name), ec)) throw AssetError("missing sound " + soundPath(name).string());
}

Vec2 Assets::spritePixels(const std::string& name) const {
  if (auto it = spriteSizes_.find(name); it != spriteSizes_.end()) return it->second;
  auto path = spritePath(name);
  auto text = readWhole(path);
  if (!text) throw AssetError("missing sprite " + path.string());
  auto start = text->find("<svg");
  // A missing "<svg" passes npos on, so the one check below covers both searches.
  auto end = start == std::string::npos ? start : text->find('>', start);
  if (end == std::string::npos) throw AssetError("not an SVG file: " + path.string());
  std::string tag = text->substr(start, end - start);
  auto w = svgLength(tag, "width");
  auto h = svgLength(tag, "height");
  if (!w || !h || *w <= 0 || *h <= 0) throw AssetError("SVG without a pixel width and height: " + path.string());
  Vec2 size{*w, *h};
  // Reached only with a valid size, so a failed sprite is read again on the next request.
  spriteSizes_[name] = size;
  return size;
}

std::string Assets::loadText(const std::string& name) const {
  auto it = textOverrides_.find(name);
  // An override replaces the whole path and is not joined to the root.
  auto path = it != textOverrides_.end() ? it->second : root_ / name;
  auto text = readWhole(path);
  if (!text) throw AssetError("cannot read " + path.string());
  return *text;
}

void Assets::overrideText(const std::string& name, std::filesystem::path file) {
  textOverrides_[name] = std::move(file);
}

}  // namespace platform
