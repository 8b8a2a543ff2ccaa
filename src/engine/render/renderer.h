#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderable.h"
#include "engine/render/static_batcher.h"

namespace tipper {

class Engine;
class GlDevice;
class Light;
class MeshRenderer;
struct UiDrawList;

enum class AntiAliasing { kNone, kMsaa4, kFxaa };

/// Figures of the last frame drawn, for the workbench.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;        ///< all passes, the shadow map's included
  int shadowTriangles = 0;  ///< when drawn: with no GPU there is no shadow pass
  int visibleRenderers = 0;
  int shadowCasters = 0;  ///< when drawn
  int cameras = 0;
  double drawMs = 0;  ///< wall time of the draw phase, present included
};

/// Draws the loaded scenes at Phase::kDraw: each camera in depth order (those
/// with a target texture first), then the canvases' lists. It draws into the
/// GL ES 3.0 context that is current when a frame is drawn; without a GPU it
/// still culls, batches, counts and raises the visibility hooks.
///
/// The app installs one after creating the window's context:
///   auto renderer = Renderer::Install(engine, {});
///   renderer->SetPresent([&window] { window.SwapBuffers(); });
/// and keeps it until before the engine goes. Each frame it sets Screen::SetSize.
class Renderer {
 public:
  struct Options {
    /// False with no display: nothing touches GL.
    bool gpu = true;
    AntiAliasing antiAliasing = AntiAliasing::kMsaa4;
    /// Shadow map taps, each a hardware-filtered 2x2: 1, or 4 for softer
    /// edges at a cost of several milliseconds on a software rasteriser.
    int shadowTaps = 1;
  };

  static std::unique_ptr<Renderer> Install(Engine& engine, Options options);
  /// The renderer installed, or null.
  static Renderer* Get();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  const Options& options() const { return options_; }
  /// Starts drawing with the GL context current now, for a renderer made
  /// without one (the workbench's first picture).
  void UseGpu();
  /// Run after each frame is drawn: the window swaps its buffers here.
  void SetPresent(std::function<void()> present) { present_ = std::move(present); }

  /// Draws one frame; the draw phase calls it.
  void DrawFrame();
  const RenderStats& stats() const { return stats_; }
  const StaticBatcher& batcher() const { return batcher_; }

  // ---- read-back ----
  /// The screen as last drawn. Valid until the frame is presented, so call it
  /// from a capture request or where nothing presents (tests, offscreen shots).
  std::optional<Image> ReadScreen();
  /// Calls `done` with the screen at the end of the next frame, before it is
  /// presented; with an empty picture when nothing is drawn (no GPU).
  void CaptureScreen(std::function<void(Image)> done);
  /// Draws the chosen cameras (in depth order) into a picture of `size` now,
  /// without the canvases.
  std::optional<Image> RenderCameras(std::span<Camera* const> cameras, IVec2 size);
  /// The pixels of a camera's target texture.
  std::optional<Image> ReadTexture(const Texture& target);

  /// Lists handed over by SubmitUi for the frame being drawn.
  void Submit(const UiDrawList* list, int sortOrder);

 private:
  struct Scene;
  /// What the renderer makes of a component of some class.
  enum class Kind { kOther, kRenderable, kMesh, kCamera, kLight, kSettings };
  Renderer(Engine& engine, Options options);
  Kind KindOf(Component& component);
  void CollectScene(Scene& scene);
  void DrawCamera(Scene& scene, const Camera& camera, IVec2 targetSize, bool toTexture);
  /// Marks what the camera sees and gathers its draws into `out`; with no
  /// `out` (nothing is drawn), only counts them into the figures.
  void Cull(Scene& scene, const Camera& camera, const Mat4& viewProjection,
            std::vector<DrawItem>* out, const ViewInfo& view);
  void RaiseVisibility(Scene& scene);
  void RenderShadows(Scene& scene, const Camera& main);

  Engine& engine_;
  Options options_;
  int system_ = 0;
  std::unique_ptr<GlDevice> device_;
  std::function<void()> present_;
  RenderStats stats_;
  StaticBatcher batcher_;
  std::vector<Ref<Renderable>> visible_;
  struct Submitted {
    const UiDrawList* list;
    int sortOrder;
  };
  std::vector<Submitted> ui_;
  std::vector<std::function<void(Image)>> captures_;
  std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace tipper
