/*
 * Catches the draw calls that the linker sends to the __wrap functions and plays them back later
 * in the same order. Each wrapper offers its arguments to the static copy or mesh, which append to
 * the recorder `catching` points at, and then returns what the real SDL function gives. A recorder
 * keeps bare texture pointers, so the textures must outlive its last replay.
 */
#include "DrawRecorder.hpp"

// The real SDL functions, under the names the linker's --wrap gives them.
extern "C" {
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                             SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
}

namespace bench {

namespace {
// The recorder between its start and stop, null otherwise. There is one at a time, so a second
// start takes the calls over from the first.
DrawRecorder* catching = nullptr;
}

void DrawRecorder::start() {
  copies_.clear();
  meshes_.clear();
  catching = this;
}

void DrawRecorder::stop() { catching = nullptr; }

void DrawRecorder::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target, double angle,
                        const SDL_FPoint* centre, int flip) {
  if (!catching || source) return;  // the game always draws whole textures
  Copy c{texture, *target, angle, centre != nullptr, centre ? *centre : SDL_FPoint{}, flip, 255, 255, 255, 255};
  // Modulation is state on the texture that the next draw may change, so it is read now and kept
  // with the copy.
  SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
  SDL_GetTextureAlphaMod(texture, &c.a);
  catching->copies_.push_back(c);
}

void DrawRecorder::mesh(const SDL_Vertex* vertices, int count) {
  if (!catching) return;
  // The number of copies so far fixes the mesh's place: after two copies it gets order 2 and is
  // replayed just before copies_[2]. The vertices are copied, since the caller's array may not
  // last.
  catching->meshes_.push_back({catching->copies_.size(), std::vector<SDL_Vertex>(vertices, vertices + count)});
}

void DrawRecorder::replay(SDL_Renderer* renderer) const {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 13, 17, 23, 255);
  SDL_RenderClear(renderer);
  // Geometry without a texture blends by the renderer's draw mode, so this has to be set before
  // the first mesh.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  auto mesh = meshes_.begin();
  // Runs one step past the last copy, so that meshes drawn after it, whose order equals
  // copies_.size(), are still replayed.
  for (std::size_t i = 0; i <= copies_.size(); ++i) {
    for (; mesh != meshes_.end() && mesh->order == i; ++mesh)
      __real_SDL_RenderGeometry(renderer, nullptr, mesh->vertices.data(), static_cast<int>(mesh->vertices.size()),
                                nullptr, 0);
    if (i == copies_.size()) break;
    const Copy& c = copies_[i];
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    __real_SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.target, c.angle, c.pivoted ? &c.pivot : nullptr,
                             static_cast<SDL_RendererFlip>(c.flip));
  }
  SDL_RenderPresent(renderer);
}

}  // namespace bench

extern "C" {

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  if (target) {
    SDL_FRect f{static_cast<float>(target->x), static_cast<float>(target->y), static_cast<float>(target->w),
                static_cast<float>(target->h)};
    bench::DrawRecorder::copy(texture, source, &f, 0, nullptr, SDL_FLIP_NONE);
  }
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* target, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (target) bench::DrawRecorder::copy(texture, source, target, angle, centre, flip);
  return __real_SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
  // A Mesh stores neither texture nor indices, so only calls without both can be replayed from it.
  if (!texture && !indices) bench::DrawRecorder::mesh(vertices, count);
  return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

}  // extern "C"
