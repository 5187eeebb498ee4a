// Stencil clipping of the batching renderer. Each open clip owns one bit of
// the target's stencil buffer (bit = its depth among active clips); content
// draws where the bits of every open clip are set, so nested clips
// intersect. An inverted clip starts its bit at 1 and the mask clears it.
// A plain clip whose mask is drawn at once keeps to the box of the mask's
// quads: its bit is cleared there, and its content scissored there.
#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/RendererImpl.h"

namespace engine {

using namespace render_detail;

namespace {

int activeClipsIn(const std::vector<Clip>& clips) {
  int n = 0;
  for (const Clip& c : clips) n += c.active ? 1 : 0;
  return n;
}

}  // namespace

void Renderer::beginClipStencil(bool inverted, ProgramState* stencilState) {
  if (!impl_) return;
  ++masks_;
  if (impl_->recording) {
    using Step = FrameRecord::ClipStep;
    return impl_->recording->clip(inverted ? Step::StencilInverted : Step::Stencil, stencilState);
  }
  flush();
  Level& level = impl_->levels.back();
  if (level.stencilBits < 0) {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    level.stencilBits = bits;
    static bool told = false;  // once: a clip drawn every frame would flood the log
    if (bits == 0 && !told) {
      told = true;
      log("Renderer: a target has no stencil buffer; clipping is off there");
    }
  }
  Clip clip;
  clip.inverted = inverted;
  clip.layer = activeClipsIn(level.clips);
  clip.active = clip.layer < level.stencilBits && clip.layer < 8;
  if (!clip.active && level.stencilBits > 0)
    log("Renderer: clips nested too deep; drawing unclipped");
  clip.override = stencilState;
  if (stencilState) stencilState->retain();
  if (clip.active) {
    // Inverted content shows outside its mask, and a mask inside another
    // one only adds to that: those clear their bit wherever drawing goes.
    bool inMask = false;
    for (const Clip& c : level.clips) inMask = inMask || c.phase == ClipPhase::Stencil;
    clip.gathering = !inverted && !inMask;
    if (!clip.gathering) clearClipBit(clip);
  }
  level.clips.push_back(clip);
  applyClipState();
}

void render_detail::clearClipBit(const Clip& clip) {
  glStencilMask(1u << clip.layer);
  glClearStencil(clip.inverted ? 0xFF : 0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void Renderer::beginClipContent() {
  if (masks_ > 0) --masks_;
  if (impl_ && impl_->recording)
    return impl_->recording->clip(FrameRecord::ClipStep::Content, nullptr);
  if (!impl_ || impl_->levels.back().clips.empty()) {
    log("Renderer: beginClipContent without beginClipStencil");
    return;
  }
  Clip& clip = impl_->levels.back().clips.back();
  if (clip.gathering) {
    // Before the mask's quads go out: nothing of the content shows outside them.
    clip.gathering = false;
    const PixelBox* kept = scissorBox();
    clip.box = kept ? clip.box.common(*kept) : clip.box;
    clip.boxed = true;
    applyScissor();
    clearClipBit(clip);
  }
  flush();
  clip.phase = ClipPhase::Content;
  if (clip.override) clip.override->release();
  clip.override = nullptr;
  applyClipState();
}

void Renderer::endClip() {
  if (impl_ && impl_->recording) return impl_->recording->clip(FrameRecord::ClipStep::End, nullptr);
  if (!impl_ || impl_->levels.back().clips.empty()) {
    log("Renderer: endClip without beginClipStencil");
    return;
  }
  flush();
  Clip& clip = impl_->levels.back().clips.back();
  if (clip.override) clip.override->release();
  impl_->levels.back().clips.pop_back();
  applyClipState();
}

// Drawing keeps to the innermost boxed clip of the current target (its box
// lies within the boxes around it), else to the window frame's damaged box.
const PixelBox* Renderer::scissorBox() const {
  const PixelBox* box = impl_->frameScissored ? &impl_->frameBox : nullptr;
  for (const Clip& c : impl_->levels.back().clips)
    if (c.boxed) box = &c.box;
  return box;
}

void Renderer::applyScissor() {
  const PixelBox* box = scissorBox();
  if (!box) return glDisable(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
}

void Renderer::applyClipState() {
  const std::vector<Clip>& clips = impl_->levels.back().clips;
  applyScissor();
  glDepthMask(GL_FALSE);
  if (clips.empty()) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  const Clip& top = clips.back();
  if (top.phase == ClipPhase::Stencil) {
    // The mask itself is never visible, even when it cannot be recorded.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (!top.active) {
      glDisable(GL_STENCIL_TEST);
      return;
    }
    GLuint bit = 1u << top.layer;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(GL_NEVER, top.inverted ? 0 : GLint(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    return;
  }
  // A clipping node inside another's mask only adds to that mask.
  bool inMask = false;
  for (const Clip& c : clips) inMask = inMask || c.phase == ClipPhase::Stencil;
  GLboolean color = inMask ? GL_FALSE : GL_TRUE;
  glColorMask(color, color, color, color);
  int active = activeClipsIn(clips);
  if (active == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  GLuint mask = (1u << active) - 1;  // this clip's bit and every outer one
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, GLint(mask), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine
