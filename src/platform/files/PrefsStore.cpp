#include "platform/files/PrefsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/base/Diagnostics.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/AtomicFile.hpp"
#include "platform/files/DataDir.hpp"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxFileSize = 1024 * 1024;
constexpr int kMaxBadCopies = 100;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence starting at `at`, or 0 if it is ill-formed.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
  auto byte = [&](std::size_t k) { return at + k < s.size() ? static_cast<unsigned char>(s[at + k]) : 0u; };
  auto tail = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
  unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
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
      ++at;
    } else {
      out += s.substr(at, n);
      at += n;
    }
  }
  return out;
}

std::string validText(std::string_view s) { return validUtf8(s) ? std::string(s) : repairUtf8(s); }

}  // namespace

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) { load(); }

void PrefsStore::load() {
  struct stat info {};
  if (stat(file_.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // first run: nothing saved yet
    return setAside("cannot be read (" + IoError::fromErrno(errno).text() + ")");
  }
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize)
    return setAside("is larger than " + Numbers::formatInt(kMaxFileSize / 1024) + " KiB");
  IoError error;
  auto text = DataDir(file_.parent_path()).readAll(file_.filename().string(), &error);
  if (!text) return setAside("cannot be read (" + error.text() + ")");
  bool repaired = !validUtf8(*text);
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

void PrefsStore::setAside(const std::string& reason) {
  values_.clear();
  fs::path movedTo;
  if (auto error = moveAside(movedTo)) {
    damagedInPlace_ = true;
    warn("prefs file " + file_.string() + " " + reason + "; starting with empty preferences; could not keep it as " +
         file_.string() + ".bad (" + error->text() + "), so it will not be written over");
    return;
  }
  damagedInPlace_ = false;
  warn("prefs file " + file_.string() + " " + reason + "; starting with empty preferences, the old file is kept as " +
       movedTo.string());
}

/// An earlier damaged copy is never replaced: the next free name "<file>.bad", "<file>.bad.1", ...
std::optional<IoError> PrefsStore::moveAside(fs::path& movedTo) const {
  for (int n = 0; n < kMaxBadCopies; ++n) {
    movedTo = file_;
    movedTo += n == 0 ? std::string(".bad") : ".bad." + Numbers::formatInt(n);
#ifdef RENAME_NOREPLACE  // Linux's own; a browser's file system has none
    if (renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, movedTo.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return IoError::fromErrno(errno);
#endif
    // A file system without no-replace renames: check first, accepting the small race.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(movedTo, ec))) continue;
    if (std::rename(file_.c_str(), movedTo.c_str()) == 0) return std::nullopt;
    return IoError::fromErrno(errno);
  }
  return IoError{"IOException", "too many damaged copies kept already"};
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
  auto it = validUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::set(std::string_view key, Value value) {
  // Games set the same value every frame; only a real change costs a write.
  auto it = validUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  if (it != values_.end() && it->second == value) return;
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(validText(key), std::move(value));
  dirty_ = true;
}

std::optional<IoError> PrefsStore::flush() {
  if (!dirty_) return std::nullopt;
  std::error_code gone;
  if (damagedInPlace_ && !fs::exists(fs::symlink_status(file_, gone))) damagedInPlace_ = false;
  if (damagedInPlace_) {
    fs::path movedTo;
    if (auto error = moveAside(movedTo)) return failed(*error);
    damagedInPlace_ = false;
    warn("prefs file " + file_.string() + ": the damaged old file is now kept as " + movedTo.string());
  }
  if (file_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) return failed(IoError::fromErrorCode(ec));
  }
  std::string text = snapshot().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (auto error = AtomicFile::write(file_, text)) return failed(*error);
  dirty_ = false;
  lastFailure_.clear();
  return std::nullopt;
}

std::optional<IoError> PrefsStore::failed(const IoError& error) {
  std::string line = "cannot save preferences to " + file_.string() + ": " + error.text();
  if (line != lastFailure_) warn(line);  // a full disk would otherwise warn every frame
  lastFailure_ = std::move(line);
  return error;
}

json PrefsStore::snapshot() const {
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
