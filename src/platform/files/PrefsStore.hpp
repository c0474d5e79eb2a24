#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/IoError.hpp"

namespace platform {

/// The player's preferences and records (volume, high score, stars): a key-value store kept as
/// one JSON object in a file, whole numbers as JSON integers and texts as strings.
///
/// A damaged file never costs the player silently: it is warned about, moved aside as
/// "<file>.bad" and the store starts empty. A file that is there but may not be read is not
/// damaged: it is left as it is and nothing is written over it. Texts are kept as valid UTF-8
/// (bad bytes become U+FFFD), so what a restart reads back is what the game saw before it.
class PrefsStore {
 public:
  /// Loads at once; a missing file is an empty store. An empty path keeps the values in memory
  /// only; so does a name that is not a regular file, which is warned about and left alone.
  explicit PrefsStore(std::filesystem::path file);
  /// With `saves` false the file is read and never written, moved or replaced: another game
  /// holds it, and its own saves must not be undone by this one's.
  PrefsStore(std::filesystem::path file, bool saves);

  bool hasKey(std::string_view key) const;
  /// 0 when never stored or stored as text.
  int getInt(std::string_view key) const;
  /// "" when never stored or stored as a number.
  std::string getString(std::string_view key) const;
  /// Both replace a value of either type.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);

  /// Writes the file atomically if anything changed since the last successful flush; cheap
  /// otherwise, as it runs at the end of every frame. A failure is warned about (once while the
  /// same failure repeats), the values stay in memory and the next flush tries again.
  std::optional<IoError> flush();

  /// The file keeps the value `key` had at the last flush, whatever the game sets, until
  /// releaseHeld: for a value that may only land together with another file (a level unlocked
  /// only with its stars).
  void holdBack(std::string_view key);
  void releaseHeld();

  /// Every key with its value, for state dumps.
  nlohmann::json snapshot() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;

  void load();
  void loadObject(const nlohmann::json& object, bool repairedText);
  void setAside(const std::string& reason);
  void leaveUnread(const IoError& error);
  std::optional<IoError> failed(const IoError& error);
  const Value* find(std::string_view key) const;
  void set(std::string_view key, Value value);
  nlohmann::json fileSnapshot() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> inFile_;  // what the file holds, as far as we know
  std::vector<std::string> held_;
  bool saves_ = true;
  bool dirty_ = false;
  bool damagedInPlace_ = false;  // a damaged file we could not move aside yet: never write over it
  // A folder or a device under the name, or a file this user may not read: never read over, moved
  // or replaced; every flush reports this.
  std::optional<IoError> leftAlone_;
  std::string lastFailure_;
};

}  // namespace platform
