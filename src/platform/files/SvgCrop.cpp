/*
 * Cuts a picture by rewriting text, without building an XML tree: the first "<svg" tag is found
 * and split into attributes, its size and view box are replaced, and the text on both sides is
 * copied as it stands. The small parsers report failure by an empty optional. The attributes are
 * views into the caller's text, so that text must outlive them.
 */
#include "platform/files/SvgCrop.hpp"

#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/base/Numbers.hpp"

namespace platform {

namespace {

struct Attribute {
  std::string_view name, value;
};

// The cast matters: isspace is undefined for a negative char, which a byte of UTF-8 text can be.
bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

/// The attributes of a start tag's inside ("<svg" and ">" left out); nothing when one is malformed.
std::optional<std::vector<Attribute>> attributes(std::string_view inside) {
  std::vector<Attribute> out;
  std::size_t i = 0, n = inside.size();
  while (true) {
    while (i < n && space(inside[i])) ++i;
    // The slash of a self-closing tag ends the list here; crop puts it back.
    if (i == n || (inside[i] == '/' && i + 1 == n)) return out;
    std::size_t name = i;
    while (i < n && !space(inside[i]) && inside[i] != '=') ++i;
    std::string_view key = inside.substr(name, i - name);
    while (i < n && space(inside[i])) ++i;
    if (key.empty() || i == n || inside[i] != '=') return std::nullopt;
    for (++i; i < n && space(inside[i]);) ++i;
    if (i == n || (inside[i] != '"' && inside[i] != '\'')) return std::nullopt;
    // Only the mark that opened the value closes it, so the other kind of quote may stand inside.
    std::size_t close = inside.find(inside[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    out.push_back({key, inside.substr(i + 1, close - i - 1)});
    i = close + 1;
  }
}

/// "1300" or "1300px" as a number of pixels.
std::optional<float> pixels(std::string_view value) {
  if (value.ends_with("px")) value.remove_suffix(2);
  auto v = Numbers::parseFloat(value);
  // Written as not greater than zero so that NaN is refused too; crop divides by these values.
  if (!v || !(*v > 0) || !std::isfinite(*v)) return std::nullopt;
  return v;
}

/// The four numbers of a view box, apart by spaces or commas.
std::optional<std::vector<float>> viewBox(std::string_view value) {
  std::vector<float> out;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && (space(value[i]) || value[i] == ',')) ++i;
    std::size_t start = i;
    while (i < value.size() && !space(value[i]) && value[i] != ',') ++i;
    // Separators at the end of the value leave no number to read.
    if (i == start) break;
    auto v = Numbers::parseFloat(value.substr(start, i - start));
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  if (out.size() != 4 || !(out[2] > 0 && out[3] > 0)) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> SvgCrop::crop(std::string_view svg, const PictureRegion& r) {
  std::size_t start = svg.find("<svg");
  std::size_t end = start == std::string_view::npos ? start : svg.find('>', start);
  // With no root tag, end is npos as well, so one test covers both.
  if (end == std::string_view::npos || r.empty()) return std::nullopt;
  auto list = attributes(svg.substr(start + 4, end - start - 4));
  if (!list) return std::nullopt;
  std::optional<float> width, height;
  std::optional<std::vector<float>> box;
  std::ostringstream tag;
  tag << "<svg";
  for (const Attribute& a : *list) {
    if (a.name == "width")
      width = pixels(a.value);
    else if (a.name == "height")
      height = pixels(a.value);
    else if (a.name == "viewBox")
      box = viewBox(a.value);
    else
      tag << ' ' << a.name << "=\"" << a.value << '"';
  }
  if (!width || !height) return std::nullopt;
  if (!box) box = std::vector<float>{0, 0, *width, *height};
  // View box units per pixel. A picture 200px wide with a view box 100 wide gives sx = 0.5, so a
  // region at x 40 and 60 wide becomes 20 and 30 in the new box, added to the old box's own
  // origin.
  float sx = (*box)[2] / *width, sy = (*box)[3] / *height;
  auto f = [](float v) { return Numbers::formatFloat(v); };
  tag << " width=\"" << f(r.width) << "px\" height=\"" << f(r.height) << "px\" viewBox=\"" << f((*box)[0] + r.x * sx)
      << ' ' << f((*box)[1] + r.y * sy) << ' ' << f(r.width * sx) << ' ' << f(r.height * sy) << '"';
  bool selfClosing = end > 0 && svg[end - 1] == '/';
  tag << (selfClosing ? "/>" : ">");
  std::string out(svg.substr(0, start));
  out += tag.str();
  out += svg.substr(end + 1);
  return out;
}

}  // namespace platform
