#include "platform/sdl/FontLocator.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/SdlError.hpp"

namespace platform {

#ifndef __EMSCRIPTEN__
namespace {

struct ConfigRelease {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternRelease {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternRelease>;

bool isBold(FcPattern* pattern) {
  int weight = 0;
  return FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
}

std::optional<std::string> stringOf(FcPattern* pattern, const char* property) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch || !value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value));
}

}  // namespace
#endif

std::filesystem::path FontLocator::dejaVuSansBold() {
  // Loading fontconfig's configuration and caches takes longer than opening the window; where
  // the package put the file, there is nothing to ask it.
  const std::filesystem::path packaged = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::error_code ec;
  if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
#ifdef __EMSCRIPTEN__
  // The browser build carries the file in its site, packed where Debian puts it; there is no
  // fontconfig to ask.
  throw SdlError("font DejaVu Sans Bold missing from the site's files");
#else
  const std::string missing = "font DejaVu Sans Bold not found (install fonts-dejavu-core)";
  std::unique_ptr<FcConfig, ConfigRelease> config(FcInitLoadConfigAndFonts());
  if (!config) throw SdlError(missing);
  PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Bold")));
  if (!wanted) throw SdlError(missing);
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config.get(), wanted.get(), &result));
  // fontconfig always answers with some font; anything but the real family would change the look.
  if (!match || stringOf(match.get(), FC_FAMILY) != "DejaVu Sans" || !isBold(match.get())) throw SdlError(missing);
  auto file = stringOf(match.get(), FC_FILE);
  if (!file) throw SdlError(missing);
  return *file;
#endif
}

}  // namespace platform
