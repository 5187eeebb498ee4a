// Batching quad renderer over GLES 2.
//
// Nodes hand over quads already in world units; consecutive quads with the
// same texture, program state and blend function go out in one draw call.
// Anything that changes GL state outside the batch (render targets,
// stencil) calls flush() first. Counters cover the frame since beginFrame().
//
// Frame by frame (Director::mainLoop):
//   beginFrame(); drawWindowFrame(w, h, [&] { pushView; clear; visit; popView; });
//   endFrame(); swap unless nothing was drawn.
// A window frame is recorded before it is drawn: a frame that draws what
// the last one drew draws nothing, and one where a few quads changed
// redraws only their rectangle, scissored.
// Render textures push their own View between begin and end; the stack
// must be back at the base view when the frame ends.
//
// Everything here runs on the thread that owns the GL context.
#pragma once
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/renderer/Types.h"

namespace engine {

class Texture2D;
class ProgramState;
class Image;
struct KeptPicture;

class Renderer {
 public:
  static Renderer* getInstance();

  // Needs a current GL context (the GL view makes one). The base view starts
  // as the current GL viewport in pixels with world units = pixels.
  bool init();
  bool isReady() const { return impl_ != nullptr; }

  void beginFrame();  // resets the counters (see setWindowKeepsPixels)
  void flush();       // submits the pending batch
  // Hands the frame's commands to the driver. The offscreen driver's swap
  // does not, and llvmpipe would keep every unfinished frame otherwise.
  void endFrame();

  // Runs `draw` (views, clears, quads and clips for the window) once to
  // record it and, unless it draws exactly what the last window frame drew,
  // again to draw: everything, or, where the window keeps its pixels
  // between frames, once per changed rectangle, scissored. False when nothing was drawn
  // (the window still shows the last frame). `draw` must not draw into
  // render textures. The window's size is in pixels.
  // `straight` draws into a window that forgets its pixels itself, not into
  // its kept picture: for frames drawn whole anyway (a fade's), where the
  // copy would be one more pass over the window. The next frame that is not
  // straight draws everything, and a read-back must not be straight.
  bool drawWindowFrame(int windowWidth, int windowHeight, const std::function<void()>& draw,
                       bool straight = false);
  // The next window frame draws everything: something else drew into the
  // window, or a measurement wants whole frames.
  void invalidateWindow();
  // True where the window's pixels survive a present (an off-screen
  // surface). Such a present does not pace the game either: beginFrame then
  // waits for the last frame to finish, so that at most one frame is in
  // flight. A window that forgets them (a real window, a browser canvas) is
  // drawn through a kept picture of it: framebuffer 0 names that picture,
  // and presentWindow copies it to the window before the swap.
  void setWindowKeepsPixels(bool keeps);
  // Whether a frame may redraw only its changed part: the window, or its
  // kept picture, still holds the last frame.
  bool windowKeepsPixels() const;
  // Copies the kept picture to the window; nothing where the window keeps
  // its own pixels. Call after a window frame that drew, before the swap.
  void presentWindow();
  // The rectangles the last window frame drew (none when it drew nothing).
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::vector<Box> lastWindowDamage() const;

  // A screen kept in a picture of the window's size and redrawn only where
  // its drawing changed, as the window is: a fade shows the screen under its
  // curtain from one, instead of drawing the screen whole every frame.
  KeptPicture* newKeptPicture();
  void deleteKeptPicture(KeptPicture* kept);
  // Like drawWindowFrame, into `kept` (framebuffer 0 names it meanwhile);
  // call before a window frame, not inside one. A picture drawn for the
  // first time starts from what the window shows, so that a screen the
  // window shows already costs a copy, not a redraw. False when no picture
  // can be made: nothing was drawn.
  bool drawKept(KeptPicture* kept, int width, int height, const std::function<void()>& draw);
  // In a window frame: the picture over the whole window, pixel for pixel.
  void showKept(KeptPicture* kept);

  // texture null draws the white texture (colour layers); state null uses the
  // standard sprite program. The texture and state are retained until the
  // batch that uses them has been submitted.
  void drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend);

  // World-to-clip projection: an orthographic box (left, right, bottom, top)
  // and the viewport in pixels of the current target. Render textures push
  // their own and pop back.
  struct View {
    float left = 0, right = 1, bottom = 0, top = 1;
    int vx = 0, vy = 0, vw = 1, vh = 1;
    unsigned framebuffer = 0;
  };
  // The bottom of the stack: the window, in design units (the Director sets
  // it from the design resolution).
  void setBaseView(const View& view);
  void pushView(const View& view);  // flushes; clipping pauses until the pop
  void popView();                   // flushes; an unmatched pop is logged and ignored
  const View& currentView() const;
  size_t viewDepth() const;  // 1 when only the base view is current
  // The pixels of the current render target that quads and clears touched
  // since its view was pushed (none for the window).
  PixelBox drawnInView() const;

  // Binds the current target again after a caller bound another behind
  // the renderer's back (making a framebuffer).
  void bindCurrentTarget() { applyView(); }

  // Clears the colour of the current target (depth is never tested, and clips
  // prepare their own stencil bits).
  void clear(const Color4F& color);

  // Pixels of the current target, rows top to bottom, premultiplied. Flushes
  // first. False (with a log line) for an empty or out-of-range rectangle.
  // glRows keeps GL's order (bottom row first): for a target drawn upside
  // down it is the upright picture, without a copy to turn it.
  bool readPixels(int x, int y, int width, int height, Image& out, bool glRows = false);
  // Pixels of the window (the default framebuffer, `drawable` pixels),
  // upright, whatever target is open just then.
  bool readWindow(const Size& drawable, Image& out);

  // Stencil clipping for ClippingNode; calls nest up to 8 deep per target:
  //   beginClipStencil(...); stencil->visit(...);   quads only mark the mask
  //   beginClipContent();    children->visit(...);  quads draw inside the mask
  //   endClip();
  // `stencilState` (an alpha test) replaces every quad's program while the
  // mask is drawn; null keeps their own. `inverted` draws content outside the
  // mask instead. A target without a stencil buffer draws content unclipped.
  void beginClipStencil(bool inverted, ProgramState* stencilState);
  void beginClipContent();
  void endClip();
  // A mask is being drawn (recorded or not): every pixel of a quad counts,
  // transparent or not, unless an alpha test drops it.
  bool drawsMask() const { return masks_ > 0; }

  // Called by Texture2D and Program when their GL object goes away (or, with
  // 0, when they changed a binding behind the renderer's back), so cached
  // bindings never name a dead object.
  void forgetTexture(unsigned glName);
  void forgetProgram(unsigned glName);

  // The oldest pending GL error code (GL_INVALID_ENUM, ...), 0 when none;
  // for callers that report GL trouble in their own words.
  unsigned takeGLError();

  // Draw calls issued (none for a window frame that drew nothing) and
  // quads the frame holds, drawn or not.
  int drawCallsThisFrame() const { return drawCalls_; }
  int quadsThisFrame() const { return quads_; }

 private:
  Renderer() = default;
  struct Impl;
  void submit();
  ProgramState* colourState();
  void applyView();
  void applyClipState();
  void applyScissor();
  const PixelBox* scissorBox() const;
  void noteWindowDrawing();
  bool preparePicture(KeptPicture& kept, int width, int height);
  bool drawKeptFrame(KeptPicture& kept, bool keeps, int width, int height,
                     const std::function<void()>& draw);
  void startFromWindow(KeptPicture& kept);
  void clearView(const Color4F& color);
  Impl* impl_ = nullptr;
  int drawCalls_ = 0;
  int quads_ = 0;
  int masks_ = 0;  // stencils begun and not yet given their content
};

}  // namespace engine
