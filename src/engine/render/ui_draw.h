#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/maths.h"
#include "engine/render/texture.h"

namespace tipper {

/// One corner of a canvas quad, in screen pixels from the top left.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;  ///< multiplies the texture; straight (not premultiplied) alpha
};

/// How a command's texture is read.
enum class UiShade {
  kImage,  ///< RGBA
  kText,   ///< the texture's alpha is coverage, the vertex colour is the ink
};

/// A run of triangles sharing a texture and a clip rectangle.
struct UiDrawCommand {
  std::shared_ptr<Texture> texture;  ///< null draws the vertex colour alone
  UiShade shade = UiShade::kImage;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// Scissor in screen pixels (x, y, width, height); negative width: none.
  Vec4 clip{0, 0, -1, -1};
};

/// What a canvas draws in one frame, in draw order. The canvas fills it with as
/// few commands as it can; the renderer draws the lists submitted each frame over
/// the 3D picture, in the order submitted.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

/// Hands a list to the renderer for this frame. Without a renderer (no
/// display) it is dropped. The list must stay alive until the frame is drawn.
void SubmitUi(const UiDrawList* list, int sortOrder = 0);

}  // namespace tipper
