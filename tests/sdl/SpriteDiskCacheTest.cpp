/*
 * Puts a folder of kept pictures through hits, misses, damage, foreign entries, a size limit and
 * the choice of its default place. Several tests run the same course: store a generated picture in
 * a fresh temporary folder, change the folder behind the cache's back, then load and compare. The
 * generated pictures carry a byte pattern, so stale or misplaced pixels fail the comparison.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "InChild.hpp"
#include "TempDir.hpp"
#include "platform/files/UserPaths.hpp"
#include "platform/sdl/SpriteDiskCache.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SpriteDiskCache;
using platform::SurfacePtr;

// Each byte is i * seed + seed cut to 8 bits, so pictures of one size differ by seed: seed 7
// starts 7, 14, 21 and seed 9 starts 9, 18, 27.
SurfacePtr picture(int w, int h, unsigned seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  auto* p = static_cast<Uint8*>(s->pixels);
  for (int i = 0; i < s->pitch * h; ++i) p[i] = static_cast<Uint8>(i * seed + seed);
  return s;
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  return a.w == b.w && a.h == b.h && a.pitch == b.pitch && std::memcmp(a.pixels, b.pixels, a.pitch * a.h) == 0;
}

// Gives the last entry the iteration meets, so it means something only while the folder holds a
// single one. An empty folder gives an empty path, a missing one throws.
fs::path onlyFile(const fs::path& folder) {
  fs::path found;
  for (const auto& e : fs::directory_iterator(folder)) found = e.path();
  return found;
}

TEST(SpriteDiskCache, GivesBackALargeSpriteForTheSamePictureAndSizeOnly) {
  TempDir dir;
  SpriteDiskCache cache(dir / "sprites");
  SurfacePtr drawn = picture(300, 260, 7);
  cache.store("table", "<svg a/>", 300, 260, *drawn);
  platform::Picture back = cache.load("table", "<svg a/>", 300, 260);
  ASSERT_TRUE(back);
  EXPECT_TRUE(samePixels(*drawn, *back));
  EXPECT_FALSE(cache.load("table", "<svg b/>", 300, 260)) << "the picture changed";
  EXPECT_FALSE(cache.load("table", "<svg a/>", 301, 260)) << "shown at another size";
  EXPECT_FALSE(cache.load("hall", "<svg a/>", 300, 260)) << "another sprite";
  // What was read back is the picture's own, whatever later becomes of the file.
  cache.store("table", "<svg a/>", 300, 260, *picture(300, 260, 9));
  fs::remove_all(dir / "sprites");
  // The handle changes owner after the folder is gone, so the pixels must stay valid without the
  // file and through the move.
  platform::Picture moved = std::move(back);
  EXPECT_TRUE(samePixels(*drawn, *moved));
}

// The 12 x 12 picture has 576 bytes of pixels and is not kept, while the 46 x 46 one has 8464 and
// is.
TEST(SpriteDiskCache, SpecksAndNoFolderKeepNothing) {
  TempDir dir;
  SpriteDiskCache cache(dir / "sprites");
  cache.store("dot", "<svg/>", 12, 12, *picture(12, 12, 3));
  EXPECT_FALSE(cache.load("dot", "<svg/>", 12, 12));
  cache.store("ball", "<svg/>", 46, 46, *picture(46, 46, 3));
  EXPECT_TRUE(cache.load("ball", "<svg/>", 46, 46));
  // An empty path means no folder to keep sprites in: store must quietly do nothing and load must
  // miss.
  SpriteDiskCache none{fs::path()};
  none.store("table", "<svg/>", 300, 260, *picture(300, 260, 3));
  EXPECT_FALSE(none.load("table", "<svg/>", 300, 260));
  EXPECT_FALSE(fs::exists(dir / "sprites" / "table-300x260"));
}

TEST(SpriteDiskCache, ADamagedFileIsPassedOverAndTheNextStoreReplacesIt) {
  struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
  };
  const Damage cases[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
      {"one byte changed",
       [](const fs::path& f) {
         // Opening for both in and out leaves the contents in place, so one byte changes and the
         // length stays right. A check of the size alone would not notice.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(1000);
         io.put('\x5a');
       }},
      {"pixels lost to zeros",
       [](const fs::path& f) {
         // Cutting to 24 bytes and growing back fills the rest with zeros: the start of the file
         // and its length are as before, only the pixels are gone.
         auto size = fs::file_size(f);
         fs::resize_file(f, 24);
         fs::resize_file(f, size);
       }},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    SpriteDiskCache cache(dir / "sprites");
    SurfacePtr drawn = picture(256, 256, 5);
    cache.store("hall", "<svg/>", 256, 256, *drawn);
    d.apply(onlyFile(dir / "sprites"));
    EXPECT_FALSE(cache.load("hall", "<svg/>", 256, 256));
    cache.store("hall", "<svg/>", 256, 256, *drawn);
    platform::Picture back = cache.load("hall", "<svg/>", 256, 256);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePixels(*drawn, *back));
  }
}

// Whatever else is found under a kept sprite's name is passed over: a pipe is never waited on
// (the start would hang, deaf even to SIGTERM), and neither it nor a folder is replaced.
TEST(SpriteDiskCache, APipeOrAFolderUnderASpritesNameIsPassedOverAndLeftAlone) {
  for (bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    TempDir dir;
    SpriteDiskCache cache(dir / "sprites");
    SurfacePtr drawn = picture(256, 256, 5);
    cache.store("hall", "<svg/>", 256, 256, *drawn);
    fs::path file = onlyFile(dir / "sprites");
    // The name has to be free first, as neither mkfifo nor create_directory makes anything new
    // over an existing file.
    fs::remove(file);
    ASSERT_TRUE(pipe ? mkfifo(file.c_str(), 0600) == 0 : fs::create_directory(file));
    // Opening a pipe to read normally blocks until a writer comes, so the load runs through
    // inChild. The result 0 means that load gave no picture.
    EXPECT_EQ(inChild([&] { return cache.load("hall", "<svg/>", 256, 256) ? 1 : 0; }, 10), 0);
    cache.store("hall", "<svg/>", 256, 256, *drawn);
    EXPECT_EQ(pipe ? fs::is_fifo(file) : fs::is_directory(file), true);
  }
}

// The header names a picture larger than the one asked for: nothing past the size asked for is
// ever mapped or trusted.
TEST(SpriteDiskCache, AFileOfALargerPictureThanAskedIsPassedOver) {
  TempDir dir;
  SpriteDiskCache cache(dir / "sprites");
  cache.store("hall", "<svg/>", 256, 256, *picture(256, 256, 5));
  fs::path kept = onlyFile(dir / "sprites");
  cache.store("hall", "<svg/>", 128, 128, *picture(128, 128, 5));
  // The folder holds two files by now, and the one that is not kept is the 128 x 128 picture's.
  fs::path small;
  for (const auto& e : fs::directory_iterator(dir / "sprites"))
    if (e.path() != kept) small = e.path();
  fs::rename(kept, small);  // the 256 x 256 picture under the 128 x 128 name
  EXPECT_FALSE(cache.load("hall", "<svg/>", 128, 128));
}

TEST(SpriteDiskCache, AFullFolderLosesTheLeastRecentlyUsedSpriteFirst) {
  TempDir dir;
  const int side = 256;
  // 24 bytes ahead of the pixels and 4 for each pixel: 24 + 262144 = 262168. The limit of twice
  // that has room for two sprites, so the third store must push one out.
  const std::uintmax_t oneFile = 24 + side * side * 4;
  SpriteDiskCache cache(dir / "sprites", oneFile * 2);
  cache.store("a", "<svg/>", side, side, *picture(side, side, 1));
  cache.store("b", "<svg/>", side, side, *picture(side, side, 2));
  // The ages are set by hand, because stores this close together could get equal times. With a 20
  // seconds old and b 10, a would go first if the load below did not count as a use.
  auto now = fs::file_time_type::clock::now();
  for (const auto& e : fs::directory_iterator(dir / "sprites"))
    fs::last_write_time(e.path(), now - std::chrono::seconds(e.path().filename().string()[0] == 'a' ? 20 : 10));
  ASSERT_TRUE(cache.load("a", "<svg/>", side, side));  // a is used again: b is now the oldest
  cache.store("c", "<svg/>", side, side, *picture(side, side, 3));
  EXPECT_TRUE(cache.load("a", "<svg/>", side, side));
  EXPECT_FALSE(cache.load("b", "<svg/>", side, side));
  EXPECT_TRUE(cache.load("c", "<svg/>", side, side));
}

/// Sets environment variables for one scope, then puts back what was there.
class Environment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, since setenv and unsetenv may invalidate what
    // getenv returned. nullopt marks a variable that was unset, which is not the same as an empty
    // one.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Goes backwards so that a name set twice ends at its first saved value: with x changed to y and
  // then z, y is put back first and x last.
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An absolute XDG_CACHE_HOME wins, a relative one is ignored in favour of .cache under HOME, and
// with neither variable the path is empty. Environment lives inside the loop, so each case starts
// from the real variables.
TEST(SpriteDiskCache, ItsFolderFollowsTheXdgCacheRules) {
  struct Case {
    const char *home, *cache;
    fs::path folder;
  };
  const Case cases[] = {
      {"/home/p", "/c", "/c/carom"},
      {"/home/p", nullptr, "/home/p/.cache/carom"},
      {"/home/p", "relative", "/home/p/.cache/carom"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache ? c.cache : "(unset)");
    Environment env;
    env.set("HOME", c.home);
    env.set("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(platform::UserPaths::defaultCacheDir(), c.folder);
  }
}

}  // namespace
