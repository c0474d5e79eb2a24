#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform
namespace table {
class CueBall;
}

namespace scenes {

struct TablePlaces;

/// What teaches and helps on the table: the first-run lesson and its "?" control, the hint and
/// the last shot again, in a column of small buttons left of the table. Built after every control
/// of the table, so that it draws over them and its behaviours see each frame's input after theirs,
/// changing none of it.
struct CoachObjects {
  struct Table {
    platform::GameObject* boundaryHolder;
    table::CueBall* cueBall;
    platform::GameObject* red;
    platform::GameObject* yellow;
    platform::GameObject* slider;
    /// Where the table screen's layout puts the coach's column and how large its texts are.
    const TablePlaces* places;
    /// Builds this very table again, for strokes played ahead on a copy of it.
    void (*build)(platform::Scene&);
  };
  static void build(platform::Scene& s, const Table& table);
};

}  // namespace scenes
