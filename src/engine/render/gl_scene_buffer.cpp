/*
 * Holds the off-screen colour and depth buffers that the scene is drawn into when anti-aliasing is
 * on, and puts the result on the screen. Work is deferred: Resize and OweFill only record what is
 * wanted, and MarkDrawn, called before drawing, has Realise create the buffers and carry out the
 * pending clear. The content state lets ResolveToScreen skip the buffer when nothing was drawn.
 * With no anti-aliasing, framebuffer_ stays 0 and the same calls act on the screen.
 */
#include "engine/render/gl_scene_buffer.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace tipper::gl {

namespace {
constexpr int kMsaaSamples = 4;
}  // namespace

// Allocates nothing; a change of size or mode drops the old objects, and the next Realise makes
// new ones.
void SceneBuffer::Resize(IVec2 size, AntiAliasing mode) {
  if (size == size_ && mode == mode_) return;
  Delete();
  size_ = size;
  mode_ = mode;
}

void SceneBuffer::Delete() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) {
    if (colorIsTexture_) {
      glDeleteTextures(1, &color_);
    } else {
      glDeleteRenderbuffers(1, &color_);
    }
  }
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  // The zeroes make a repeated Delete do nothing and tell Realise that the buffer has to be made
  // again.
  framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
  content_ = Content::kUnwritten;
  fillPending_ = false;
}

// A later fill replaces one still pending, so only the last colour is ever cleared. Earlier
// drawing no longer counts, since the fill covers the whole buffer.
void SceneBuffer::OweFill(Color color) {
  fillPending_ = true;
  fill_ = color;
  content_ = Content::kFilled;
}

void SceneBuffer::Realise() {
  if (mode_ != AntiAliasing::kNone && !framebuffer_) Make();
  if (!fillPending_) return;
  fillPending_ = false;
  // Into the screen itself when the buffer could not be made.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // glClear obeys the scissor box and the depth mask, so both are opened first or parts of the
  // buffer would keep old colour or depth. The scissor test is left on afterwards, the depth mask
  // writable.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(fill_.r, fill_.g, fill_.b, fill_.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

// Returns true when it has rebound the framebuffer, and false when the binding was left alone.
bool SceneBuffer::MarkDrawn() {
  bool bound = false;
  if (fillPending_ || (mode_ != AntiAliasing::kNone && !framebuffer_)) {
    Realise();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bound = true;
  }
  content_ = Content::kDrawn;
  return bound;
}

void SceneBuffer::Make() {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (mode_ == AntiAliasing::kMsaa4) {
    // RGB8, not RGBA8: resolving from it is much cheaper here.
    colorIsTexture_ = false;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMsaaSamples, GL_RGB8, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // The colour buffer took over the renderbuffer binding, so depth is bound again before it gets
    // storage. Its sample count must equal the colour buffer's for the framebuffer to be complete.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMsaaSamples, GL_DEPTH_COMPONENT24, size_.x,
                                     size_.y);
    // A multisample resolve in ES 3.0 needs equal formats on both sides. A screen that is not RGB8
    // therefore gets a single-sample RGB8 buffer in between.
    if (!screenIsRgb8_) {
      glGenRenderbuffers(1, &resolveColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, size_.x, size_.y);
      glGenFramebuffers(1, &resolveFramebuffer_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                resolveColor_);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
  } else {
    colorIsTexture_ = true;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: the anti-aliased scene buffer is incomplete; drawing without it");
    // Delete forgets the pending fill, so it is carried over; Realise then clears the screen with
    // it, as framebuffer_ is 0 again.
    const bool owed = fillPending_;
    Delete();
    fillPending_ = owed;
    mode_ = AntiAliasing::kNone;
  }
  // Leaves the screen bound, which is why Realise and MarkDrawn bind framebuffer_ themselves.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneBuffer::ResolveToScreen() {
  const IVec2 s = size_;
  // Also covers a buffer that was never made, as no GL object is read here.
  if (mode_ != AntiAliasing::kNone && content_ != Content::kDrawn) {
    // Nothing but one colour (or nothing at all) in the buffer: that is the picture.
    const Color c = content_ == Content::kFilled ? fill_ : Color::Black();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (mode_ == AntiAliasing::kMsaa4 && framebuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Without an intermediate buffer resolveFramebuffer_ is 0, so this blit already lands on the
    // screen. Otherwise it only resolves the samples, and the second blit, now single-sampled, may
    // convert the format.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, s.x, s.y, 0, 0, s.x, s.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (resolveFramebuffer_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, s.x, s.y, 0, 0, s.x, s.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }
}

}  // namespace tipper::gl
