/*
 * Keeps whole numbers and texts in memory and syncs them with a JSON object on disk. Construction
 * loads the file; one that can be neither used nor moved aside sets leftAlone_ or damagedInPlace_,
 * which flush checks before it writes. Setters change only values_ and raise dirty_, and flush
 * turns that into one atomic write. inFile_ follows what the last load or write left on disk, so
 * keys in held_ can go out with their old value until releaseHeld.
 */
#include "platform/files/PrefsStore.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/Diagnostics.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/AtomicFile.hpp"
#include "platform/files/BadCopy.hpp"
#include "platform/files/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxFileSize = 1024 * 1024;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence starting at `at`, or 0 if it is ill-formed.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
  // Past the end this gives 0, which lies outside every range tail accepts, so a sequence cut off
  // by the end of the text counts as ill-formed.
  auto byte = [&](std::size_t k) { return at + k < s.size() ? static_cast<unsigned char>(s[at + k]) : 0u; };
  auto tail = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
  unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes; such
  // overlong forms are ill-formed. The 0x90 after 0xF0 does the same for four bytes, and 0x8F
  // after 0xF4 stops at U+10FFFF.
  if (lead == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
  if (lead == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return tail(1) && tail(2) ? 3 : 0;
  if (lead == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
  if (lead == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
  return 0;
}

bool validUtf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    std::size_t n = sequenceLength(s, at);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

/// Every byte that does not start a well-formed sequence becomes U+FFFD.
std::string repairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) {
    std::size_t n = sequenceLength(s, at);
    if (n == 0) {
      out += kReplacement;
      // Moves on by one byte only, so a good character right after a broken one survives: E2 82 41
      // becomes two U+FFFD and "A".
      ++at;
    } else {
      out += s.substr(at, n);
      at += n;
    }
  }
  return out;
}

std::string validText(std::string_view s) { return validUtf8(s) ? std::string(s) : repairUtf8(s); }

std::optional<int> wholeFloat(const json& value) {
  if (!value.is_number_float()) return std::nullopt;
  double d = value.get<double>();
  // The range is checked before the cast, which is undefined for a double that does not fit an
  // int. The negated form also turns NaN away, and trunc refuses 12.5.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
    return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : PrefsStore(std::move(file), true) {}

PrefsStore::PrefsStore(fs::path file, bool saves) : file_(std::move(file)), saves_(saves) {
  load();
  // Lets holdBack keep the loaded values even before the first flush. dirty_ stays false, so texts
  // repaired or values dropped by load reach the file only once a setter changes something.
  inFile_ = values_;
}

void PrefsStore::load() {
  if (file_.empty()) return;  // nowhere to keep them: the values live as long as the store
  struct stat info {};
  if (stat(file_.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // first run: nothing saved yet
    if (errno == EACCES) return leaveUnread(IoError::fromErrno(errno));
    return setAside("cannot be read (" + IoError::fromErrno(errno).text() + ")");
  }
  if (!S_ISREG(info.st_mode)) {
    // A folder or a device is nobody's damaged preferences: it is neither moved nor replaced.
    leftAlone_ = IoError{"IOException", "Not a regular file"};
    warn("prefs file " + file_.string() + " is not a regular file; playing without saving preferences");
    return;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize) return setAside(RegularFile::tooLarge(kMaxFileSize));
  IoError error;
  auto text = RegularFile::read(file_, kMaxFileSize, &error);
  if (!text && error.kind == IoError::kRefused) return leaveUnread(error);
  if (!text) return setAside("cannot be read (" + error.text() + ")");
  bool repaired = !validUtf8(*text);
  // The parser rejects ill-formed UTF-8, so the text is repaired first: a bad byte costs one
  // character, not the whole store. The last argument turns exceptions off, and a syntax error
  // comes back as a discarded value.
  json parsed = json::parse(repaired ? repairUtf8(*text) : *text, nullptr, false);
  if (parsed.is_discarded()) return setAside("is not valid JSON");
  if (!parsed.is_object()) return setAside("does not hold a JSON object");
  loadObject(parsed, repaired);
}

void PrefsStore::loadObject(const json& object, bool repairedText) {
  int dropped = 0;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer() && !value.is_number_unsigned() &&
               value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      values_[key] = static_cast<int>(value.get<std::int64_t>());
    } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
      values_[key] = static_cast<int>(value.get<std::uint64_t>());
    } else if (auto number = wholeFloat(value)) {
      values_[key] = *number;  // 12.0, as a hand edit or another JSON writer may give 12
    } else {
      ++dropped;
    }
  }
  if (dropped == 0 && !repairedText) return;
  std::string what = dropped ? "dropped " + Numbers::formatInt(dropped) +
                                   " value(s) that are neither whole numbers in the int32 range nor texts"
                             : "";
  if (repairedText) what += std::string(dropped ? " and " : "") + "replaced invalid UTF-8 with U+FFFD";
  warn("prefs file " + file_.string() + ": " + what);
}

// Ends in one of two states. If the file was moved, its name is free and flush may write; if it is
// still in place, damagedInPlace_ makes flush try the move again before writing.
void PrefsStore::setAside(const std::string& reason) {
  values_.clear();
  if (!saves_) {
    damagedInPlace_ = true;
    warn("prefs file " + file_.string() + " " + reason + "; starting with empty preferences");
    return;
  }
  fs::path movedTo;
  if (auto error = BadCopy::keep(file_, movedTo)) {
    damagedInPlace_ = true;
    warn("prefs file " + file_.string() + " " + reason + "; starting with empty preferences; could not keep it as " +
         file_.string() + ".bad (" + error->text() + "), so it will not be written over");
    return;
  }
  damagedInPlace_ = false;
  warn("prefs file " + file_.string() + " " + reason + "; starting with empty preferences, the old file is kept as " +
       movedTo.string());
}

void PrefsStore::leaveUnread(const IoError& error) {
  // Owned by another user after a run as root, or a restore: intact for all we know, so it is
  // neither moved aside nor written over, and the game plays on its defaults without saving them.
  leftAlone_ = IoError{IoError::kRefused, "a save file cannot be read"};
  warn("prefs file " + file_.string() + " cannot be read (" + error.text() +
       "); it is left as it is and preferences are not saved");
}

bool PrefsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

int PrefsStore::getInt(std::string_view key) const {
  const Value* value = find(key);
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
}

std::string PrefsStore::getString(std::string_view key) const {
  const Value* value = find(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string();
}

void PrefsStore::setInt(std::string_view key, int value) { set(key, value); }

void PrefsStore::setString(std::string_view key, std::string_view value) { set(key, validText(value)); }

const PrefsStore::Value* PrefsStore::find(std::string_view key) const {
  // Stored keys are valid UTF-8, so an ill-formed one is repaired the same way before the search.
  // A valid key is looked up as a view, without building a string.
  auto it = validUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::set(std::string_view key, Value value) {
  // Games set the same value every frame; only a real change costs a write.
  auto it = validUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  // The comparison covers the type too: the number 5 and the text "5" differ, so replacing one
  // with the other counts as a change.
  if (it != values_.end() && it->second == value) return;
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(validText(key), std::move(value));
  dirty_ = true;
}

std::optional<IoError> PrefsStore::flush() {
  // No error here does not mean the values are on disk: a store without a file, or one that may
  // not save, also returns nothing and stays dirty.
  if (!dirty_ || file_.empty() || !saves_) return std::nullopt;
  if (leftAlone_) return leftAlone_;  // warned about once, at load
  std::error_code gone;
  // The damaged file may have been removed by hand since load, and then nothing is left to keep.
  // symlink_status does not follow links, so a dangling link still counts as there.
  if (damagedInPlace_ && !fs::exists(fs::symlink_status(file_, gone))) damagedInPlace_ = false;
  if (damagedInPlace_) {
    fs::path movedTo;
    if (auto error = BadCopy::keep(file_, movedTo)) return failed(*error);
    damagedInPlace_ = false;
    warn("prefs file " + file_.string() + ": the damaged old file is now kept as " + movedTo.string());
  }
  if (file_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) return failed(IoError::fromErrorCode(ec));
  }
  std::string text = fileSnapshot().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (auto error = AtomicFile::write(file_, text)) return failed(*error);
  dirty_ = false;
  // A held key went out with its old value, so inFile_ must keep that one. If the file has 3 and
  // the game set 5, values_ holds 5 and inFile_ goes back to 3; a key the file did not have is
  // left out.
  auto kept = inFile_;
  inFile_ = values_;
  for (const std::string& key : held_) {
    inFile_.erase(key);
    if (auto it = kept.find(key); it != kept.end()) inFile_.insert(*it);
  }
  // After a success the same failure is news again and gets its own warning.
  lastFailure_.clear();
  return std::nullopt;
}

// Leaves dirty_ as it is, which is what makes the next flush try again.
std::optional<IoError> PrefsStore::failed(const IoError& error) {
  std::string line = "cannot save preferences to " + file_.string() + ": " + error.text();
  if (line != lastFailure_) warn(line);  // a full disk would otherwise warn every frame
  lastFailure_ = std::move(line);
  return error;
}

// Must come before the flush that would write the new value, since that flush moves inFile_ on to
// it. The key is repaired as in set, so that it matches the stored one.
void PrefsStore::holdBack(std::string_view key) {
  std::string k = validText(key);
  for (const std::string& held : held_)
    if (held == k) return;
  held_.push_back(std::move(k));
}

void PrefsStore::releaseHeld() {
  if (held_.empty()) return;
  held_.clear();
  // A flush during the hold cleared dirty_ although the held value was not written. With 5 in
  // values_ and 3 in inFile_ the maps differ, so the next flush writes the 5; without this it
  // would wait for some other change.
  dirty_ = dirty_ || inFile_ != values_;
}

// What flush writes: the current values, except that a held key gets its value from inFile_, or is
// left out when the file has none.
json PrefsStore::fileSnapshot() const {
  json object = snapshot();
  for (const std::string& key : held_) {
    object.erase(key);
    auto it = inFile_.find(key);
    if (it == inFile_.end()) continue;
    if (std::holds_alternative<int>(it->second))
      object[key] = std::get<int>(it->second);
    else
      object[key] = std::get<std::string>(it->second);
  }
  return object;
}

json PrefsStore::snapshot() const {
  // Starting from an explicit object makes an empty store come out as {}; a default json is null,
  // which load would set aside.
  json object = json::object();
  for (const auto& [key, value] : values_) {
    if (std::holds_alternative<int>(value))
      object[key] = std::get<int>(value);
    else
      object[key] = std::get<std::string>(value);
  }
  return object;
}

}  // namespace platform
