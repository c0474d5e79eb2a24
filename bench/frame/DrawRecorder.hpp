#pragma once

#include <SDL.h>

#include <vector>

namespace bench {

/// The SDL draw calls of one frame of the game, caught on their way into SDL (the bench links
/// with the linker's --wrap for each of them), so the yardstick loop can draw exactly the same
/// textures at the same places on the same renderer with nothing of the game around it.
class DrawRecorder {
 public:
  /// Starts catching the calls the game makes from now on; the calls still reach SDL.
  void start();
  /// Stops catching; what was caught stays.
  void stop();
  /// Clears the renderer, makes every caught call again with the texture modulation it had, and
  /// presents.
  void replay(SDL_Renderer* renderer) const;
  std::size_t calls() const { return copies_.size() + meshes_.size(); }

  /// Called by the wrappers for each draw call while catching.
  static void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target, double angle,
                   const SDL_FPoint* centre, int flip);
  static void mesh(const SDL_Vertex* vertices, int count);

 private:
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect target;
    double angle;
    bool pivoted;  // turned about `pivot` rather than the target's centre
    SDL_FPoint pivot;
    int flip;
    Uint8 r, g, b, a;
  };
  struct Mesh {
    std::size_t order;  // how many copies came before it
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Copy> copies_;
  std::vector<Mesh> meshes_;
};

}  // namespace bench
