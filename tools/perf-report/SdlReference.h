// The reference for drawing sprites: SDL2's own 2D renderer (its GLES 2
// driver, through Mesa like ours, on a hidden window of the frame size)
// drawing a recorded frame of the game, quad for quad.
//
// It gets its best case: every run of quads with one texture and blend is
// one SDL_RenderGeometry call with its vertices built beforehand, and SDL's
// command batching is on. Quads that went into render textures during the
// frame are left out. The engine's GL context is current again on return.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Clock.h"
#include "DrawTap.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace perf {

// Milliseconds per frame drawn.
struct DrawSamples {
  std::vector<double> cpu;       // the drawing thread's CPU time
  std::vector<double> finished;  // wall time until the GPU (llvmpipe) is done
};

class SdlReference {
 public:
  SdlReference();
  ~SdlReference();
  SdlReference(const SdlReference&) = delete;
  SdlReference& operator=(const SdlReference&) = delete;

  // Once, with the engine's view current. False (see error()) when SDL
  // cannot give its GLES 2 renderer.
  bool open(int frameWidth, int frameHeight);
  // Uploads the quads' textures (read back through the engine) and lays
  // out the calls. False when a texture cannot be copied.
  bool prepare(const std::vector<TappedQuad>& quads);
  void drawOnce(DrawSamples& out);  // one frame of the prepared quads
  void release();                   // the prepared textures
  const std::string& error() const { return error_; }
  void close();  // before SDL shuts down

 private:
  void makeEngineCurrent();
  struct Run;  // one SDL_RenderGeometry call: quads of one texture and blend
  std::vector<Run> runs_;
  std::map<engine::Texture2D*, SDL_Texture*> uploaded_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* engineWindow_ = nullptr;
  void* engineContext_ = nullptr;
  int height_ = 0;
  std::string error_;
};

}  // namespace perf
