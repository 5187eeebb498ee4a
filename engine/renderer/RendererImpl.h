// Internal state of the batching renderer, shared by its source files.
#pragma once
#include <GLES2/gl2.h>

#include <vector>

#include "engine/renderer/FrameRecord.h"
#include "engine/renderer/Framebuffer.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class ProgramState;
class Texture2D;

namespace render_detail {

constexpr int kMaxQuadsPerCall = 16384;  // 65536 vertices: unsigned short indices
constexpr GLuint kUnknown = ~0u;

// One draw call: a run of quads sharing texture, program state and blend.
// Texture and state are retained until the run is submitted.
struct Command {
  Texture2D* texture = nullptr;
  ProgramState* state = nullptr;
  BlendFunc blend;
  int firstQuad = 0;
  int quads = 0;
};

enum class ClipPhase { Stencil, Content };

struct Clip {
  int layer = 0;
  bool inverted = false;
  bool active = false;  // false: no stencil buffer, or nested too deep
  ClipPhase phase = ClipPhase::Stencil;
  ProgramState* override = nullptr;  // retained while drawing the mask
  // A mask drawn at once is known by the box of its quads: its bit is
  // cleared there alone and the content drawn there alone, scissored. A
  // clear of the whole target costs about what a layer over it does.
  bool gathering = false;  // the bit is not cleared yet; `box` grows
  bool boxed = false;      // drawing keeps to `box`
  PixelBox box;
};

// Clears the clip's bit (to 1 when inverted) within the scissor box; leaves
// the stencil write mask at that bit, as its mask is drawn.
void clearClipBit(const Clip& clip);

struct Level {
  Renderer::View view;
  std::vector<Clip> clips;
  int stencilBits = -1;  // queried on first clip
  PixelBox drawn;        // what quads and clears touched (render targets only)
};

}  // namespace render_detail

// A target whose pixels last from frame to frame: the last frame drawn into
// it, recorded, tells what the next one changed.
struct KeptPicture {
  FrameRecord records[2];
  int last = 0;
  bool lastShown = false;        // the target still shows records[last]
  std::vector<PixelBox> damage;  // what its last frame drew
  Texture2D* picture = nullptr;  // null for a window's own pixels
  Framebuffer target;
  bool failed = false;  // no picture can be made at this size
};

struct Renderer::Impl {
  using Command = render_detail::Command;
  using Level = render_detail::Level;
  using Clip = render_detail::Clip;
  using ClipPhase = render_detail::ClipPhase;
  GLuint vbo = 0, ibo = 0, white = 0;
  std::vector<Vertex> vertices;
  std::vector<Command> commands;
  std::vector<Level> levels;
  ProgramState* standard = nullptr;  // the standard program with no values
  ProgramState* colour = nullptr;    // untextured quads; made on first use
  GLuint boundTexture = render_detail::kUnknown;
  GLuint usedProgram = render_detail::kUnknown;
  BlendFunc blend;
  bool blendKnown = false;

  // The one being recorded (null outside recording).
  FrameRecord* recording = nullptr;
  bool keepsPixels = false;
  bool inWindowFrame = false;
  bool frameScissored = false;  // a window frame that redraws one damaged box
  PixelBox frameBox;
  // The window; where it forgets its pixels on presenting, its frames are
  // drawn into its picture (framebuffer 0 names it) and copied to it.
  KeptPicture window;
  KeptPicture* drawing = &window;  // what framebuffer 0 names now
  // Frames drawn straight into a window that forgets its pixels.
  KeptPicture straight;
  bool presentStraight = false;  // the last frame needs no copy
};

}  // namespace engine
