/*
 * Reads and writes named files under one root folder, answering with an error when the root is
 * empty. Reads go through RegularFile with a size limit. The writers all end in writeTogether,
 * which makes the folder, hands the batch to AtomicFile and then records the bytes in written_.
 * holdsLastWrite later compares the file on disk with that record, so it knows only of writes made
 * through this same object.
 */
#include "platform/files/DataDir.hpp"

#include <algorithm>
#include <system_error>

#include "platform/files/AtomicFile.hpp"
#include "platform/files/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> fail(IoError found, IoError* error) {
  if (error) *error = std::move(found);
  return std::nullopt;
}

IoError noFolder() { return {"IOException", "There is no folder to keep the game's files in."}; }

// Copies each line out of the view, so the result does not depend on the text it came from.
// "a\r\n\nb" gives "a", "" and "b": the first pass removes three bytes, the second finds a break
// at 0 and yields an empty line. "a\n" gives just "a", since nothing is left after the break.
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < maxLines) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    // The bounds test comes before the look at the next byte, so a "\r" at the very end counts as
    // a one-byte ending.
    bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

}  // namespace

DataDir::DataDir(fs::path root, bool saves) : root_(std::move(root)), saves_(saves) {}

fs::path DataDir::pathOf(std::string_view fileName) const { return root_ / fs::path(fileName); }

bool DataDir::exists(std::string_view fileName) const {
  return !root_.empty() && RegularFile::kindOf(pathOf(fileName)) == RegularFile::Kind::Regular;
}

std::optional<IoError> DataDir::create() const {
  if (root_.empty()) return noFolder();
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) return IoError::fromErrorCode(ec);
  if (!fs::is_directory(root_, ec)) return IoError{"IOException", "Not a directory"};
  return std::nullopt;
}

std::optional<std::string> DataDir::readAll(std::string_view fileName, IoError* error, std::size_t limit) const {
  if (root_.empty()) return fail(noFolder(), error);
  return RegularFile::read(pathOf(fileName), limit, error);
}

std::optional<std::vector<std::string>> DataDir::readLines(std::string_view fileName, IoError* error,
                                                           std::size_t maxLines, std::size_t limit) const {
  if (root_.empty()) {
    fail(noFolder(), error);
    return std::nullopt;
  }
  auto start = RegularFile::readStart(pathOf(fileName), limit, SIZE_MAX, error);
  if (!start) return std::nullopt;
  std::string_view text = start->bytes;
  // A line the limit cut through is no line: what is left of it would read as something else.
  if (!start->whole) text = text.substr(0, text.find_last_of("\r\n") + 1);
  return splitLines(text, maxLines);
}

std::optional<IoError> DataDir::writeAll(std::string_view fileName, std::string_view bytes) const {
  return writeTogether({{fileName, bytes}});
}

std::optional<IoError> DataDir::writeTogether(const std::vector<Write>& files) const {
  if (root_.empty()) return noFolder();
  if (!saves_) return IoError{"IOException", "Another game holds this folder; this one does not save."};
  if (auto error = create()) return error;
  std::vector<AtomicFile::Replacement> replacements;
  for (const Write& w : files) {
    remember(w.fileName, {});  // forgotten until the write is known to have gone through
    replacements.push_back({pathOf(w.fileName), w.bytes});
  }
  // On failure the names stay forgotten, so holdsLastWrite says false for the whole batch,
  // whichever contents are on disk.
  if (auto error = AtomicFile::writeTogether(replacements)) return error;
  for (const Write& w : files) remember(w.fileName, w.bytes);
  return std::nullopt;
}

// Keeps one entry per name, overwriting it on later writes. It can be const because written_ is
// mutable.
void DataDir::remember(std::string_view fileName, std::string_view bytes) const {
  auto it = std::find_if(written_.begin(), written_.end(), [&](const auto& w) { return w.first == fileName; });
  if (it == written_.end()) it = written_.insert(written_.end(), {std::string(fileName), {}});
  it->second.assign(bytes);
}

bool DataDir::holdsLastWrite(std::string_view fileName) const {
  auto it = std::find_if(written_.begin(), written_.end(), [&](const auto& w) { return w.first == fileName; });
  // Empty bytes mark a forgotten write, so a file that was written empty also gets false here.
  if (it == written_.end() || it->second.empty() || root_.empty()) return false;
  // One byte more than was written, to see a file that has grown.
  auto bytes = RegularFile::read(pathOf(fileName), it->second.size() + 1, nullptr);
  return bytes && *bytes == it->second;
}

std::optional<IoError> DataDir::writeLines(std::string_view fileName, const std::vector<std::string>& lines) const {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return writeAll(fileName, text);
}

}  // namespace platform
