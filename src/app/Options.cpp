/*
 * Turns argv into an Options value, or into a message and an exit code. CLI11 fills most fields
 * directly, while the size, the ratio and the seed land in local strings and go through the strict
 * parsers here once the command line as a whole has parsed. File paths and the scene name are
 * checked last. The first bad value found ends the parse with code 2; on success exitCode is left
 * untouched, so it means something only when nullopt comes back.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "platform/base/FloatText.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

// Splits at the first x, so a second one falls into the height: "1280x720x2" leaves "720x2", where
// the number stops at 720 and is refused. The outputs may already be changed when false comes
// back, so a caller must not use them then.
bool parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The pointer test refuses leftovers such as "720px"; an empty part fails on ec, and a minus
    // sign on the lower bound.
    return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= 16384;
  };
  std::string_view all(text);
  return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

bool parsePixelRatio(const std::string& text, double& ratio) {
  // Digits and one point only: no sign, exponent, "inf" or "nan", whatever the locale.
  if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  std::optional<double> value = platform::FloatText::parseDouble(text);
  if (!value || !(*value >= 0.25 && *value <= 16)) return false;
  // Written only once the value has passed, so a refused text leaves the caller's ratio as it was.
  ratio = *value;
  return true;
}

std::optional<std::uint64_t> parseSeed(const std::string& text) {
  // Digits only: a sign or a value past 64 bits would otherwise be taken and wrapped or saturated.
  std::uint64_t value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // from_chars reports overflow instead of wrapping: 18446744073709551616, one past the largest
  // seed, gives nullopt.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {

/// A file the game reads or replaces may be missing, or a regular file; a folder, pipe or device
/// under its name is refused here, before anything waits on it or moves it.
std::optional<std::string> notAFile(const char* option, const std::optional<std::filesystem::path>& path) {
  std::error_code ec;
  // With ec passed in, a path that cannot be examined does not throw: exists gives false and it
  // passes as missing. Links are followed, so a link to a regular file passes too.
  if (!path || !std::filesystem::exists(*path, ec) || std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return std::string(option) + " " + path->string() + ": not a regular file";
}

std::optional<std::string> badPath(const Options& o) {
  std::optional<std::filesystem::path> replay;
  // "-" means stdin here, not a file of that name, so it skips the check.
  if (o.replay && *o.replay != "-") replay = *o.replay;
  for (auto error : {notAFile("--prefs", o.prefs), notAFile("--levels", o.levels), notAFile("--replay", replay),
                     notAFile("--record", o.record)})
    if (error) return error;
  std::error_code ec;
  // A data folder that does not exist yet passes; only something else under its name is refused.
  if (o.dataDir && std::filesystem::exists(*o.dataDir, ec) && !std::filesystem::is_directory(*o.dataDir, ec))
    return "--data-dir " + o.dataDir->string() + ": not a folder";
  return std::nullopt;
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode) {
  Options o;
  // Set before parsing, because CLI11 leaves the field alone when --scene is absent.
  o.scene = scenes::SceneCatalog::firstScene();
  std::string size, seed;
  std::string ratio;
  CLI::App cli{"carom: carom billiards, three balls and a cue"};
  cli.set_version_flag("--version", std::string("carom ") + CAROM_VERSION);
  cli.add_flag("--headless", o.headless, "no window, no audio device; frames back to back");
  cli.add_option("--replay", o.replay, "feed recorded input from FILE, or - for stdin");
  cli.add_option("--record", o.record, "write what the player does to FILE");
  cli.add_option("--scene", o.scene, "the scene to open");
  cli.add_option("--seed", seed, "seed of the random numbers, 0 to 18446744073709551615");
  cli.add_option("--size", size, "window or screen size, WxH");
  auto* pixelRatio =
      cli.add_option("--pixel-ratio", ratio, "screen pixels per CSS pixel, to lay out as a phone does (e.g. 3)");
  cli.add_option("--data-dir", o.dataDir, "folder of the save files");
  cli.add_option("--prefs", o.prefs, "the preferences file");
  cli.add_option("--assets", o.assets, "the assets folder");
  cli.add_option("--levels", o.levels, "a file standing in for the level layouts");
  cli.add_option("--log", o.log, "developer log to FILE, or - for stdout");
  cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame, then quit");
  auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "open fullscreen (F11 or Alt+Enter toggles)");
  cli.add_flag("--windowed", o.windowed, "open in a window, whatever was chosen last time")->excludes(fullscreen);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help and version arrive as exceptions derived from ParseError, so this handler must stay
    // ahead of the next one.
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "carom: " << e.what() << " (try --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  o.sizeGiven = !size.empty();
  if (o.sizeGiven && !parseSize(size, o.width, o.height)) {
    std::cerr << "carom: bad --size \"" << size << "\": expected WxH, e.g. 1280x720\n";
    exitCode = 2;
    return std::nullopt;
  }
  // count() tells whether the option appeared at all; without it pixelRatio keeps its 0.
  if (pixelRatio->count() > 0 && !parsePixelRatio(ratio, o.pixelRatio)) {
    std::cerr << "carom: bad --pixel-ratio \"" << ratio << "\": expected a number from 0.25 to 16, e.g. 2.625\n";
    exitCode = 2;
    return std::nullopt;
  }
  // The assignment stores the seed and tests it in one go. The test asks whether there is a value,
  // so --seed 0 is accepted.
  if (!seed.empty() && !(o.seed = parseSeed(seed))) {
    std::cerr << "carom: bad --seed \"" << seed.substr(0, 40)
              << "\": expected a whole number from 0 to 18446744073709551615\n";
    exitCode = 2;
    return std::nullopt;
  }
  if (auto error = badPath(o)) {
    std::cerr << "carom: " << *error << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  if (!scenes::SceneCatalog::has(o.scene)) {
    std::cerr << "carom: unknown scene \"" << o.scene << "\"\n";
    exitCode = 2;
    return std::nullopt;
  }
  return o;
}

}  // namespace app
