#pragma once

#include <GLES3/gl3.h>

#include "engine/core/maths.h"

namespace tipper {
enum class AntiAliasing;
}  // namespace tipper

namespace tipper::gl {

/// The off-screen buffer a 3D scene is drawn into when it is smoothed, and its
/// way onto the screen: a multisampled resolve, or the smoothing pass's
/// texture. It is made when something is first drawn into it, and a
/// whole-screen clear to one colour is owed until then, so frames that draw
/// nothing (the splash) never pay for it; one holding nothing but that colour,
/// or nothing at all, is not resolved: the screen is cleared to the colour.
class SceneBuffer {
 public:
  /// What the buffer holds since it was made or last filled with one colour.
  enum class Content { kUnwritten, kFilled, kDrawn };

  /// Set once the context is known: a multisampled resolve must land in a
  /// buffer of its own format, so a screen that is not RGB8 gets one between.
  void SetScreenIsRgb8(bool rgb8) { screenIsRgb8_ = rgb8; }

  /// Forgets the buffer when the size or the smoothing changes; the new one is
  /// made when first drawn into.
  void Resize(IVec2 size, AntiAliasing mode);
  void Delete();

  IVec2 size() const { return size_; }
  AntiAliasing mode() const { return mode_; }
  /// Zero until made, and when the scene goes straight to the screen.
  GLuint framebuffer() const { return framebuffer_; }
  /// The colour texture the smoothing pass reads.
  GLuint color() const { return color_; }
  bool drawn() const { return content_ == Content::kDrawn; }

  /// The whole buffer is to be this colour; paid by the first draw into it.
  void OweFill(Color color);
  /// Makes the buffer if it is wanted and not there, and pays the fill it is owed.
  void Realise();
  /// Before the first draw of a pass into the buffer: true when it was made or
  /// filled just now, with its framebuffer left bound.
  bool MarkDrawn();
  /// A pass cleared the buffer to its own colour, as good as drawn.
  void MarkCleared() { content_ = Content::kDrawn; }
  /// Puts a multisampled buffer on the screen, or clears the screen to the only
  /// colour the buffer holds; the smoothing pass is the device's to draw.
  void ResolveToScreen();

 private:
  void Make();

  AntiAliasing mode_{};
  IVec2 size_{0};
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  bool colorIsTexture_ = false;
  bool screenIsRgb8_ = true;
  GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
  Content content_ = Content::kUnwritten;
  Color fill_;
  bool fillPending_ = false;
};

}  // namespace tipper::gl
