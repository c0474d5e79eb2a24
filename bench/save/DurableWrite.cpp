/*
 * Replaces a file by way of a temp file and a rename, and reads one back whole; a failed write,
 * flush or rename throws.
 */
#include "DurableWrite.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {
void fail(const std::filesystem::path& file) { throw std::runtime_error("carom: cannot write " + file.string()); }
}  // namespace

void DurableWrite::replace(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(file);
  // A short write counts as a failure. The flush comes before the rename, so that the file's name
  // never leads to bytes not yet flushed.
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temp.c_str(), file.c_str()) != 0) fail(file);
  // The rename is a change to the folder, which needs a flush of its own to outlast a power cut.
  int dir = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) fail(file);
  close(dir);
}

std::string DurableWrite::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("carom: cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bench
