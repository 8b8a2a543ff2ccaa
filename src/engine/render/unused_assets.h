#pragma once

#include <cstddef>

namespace tipper {

class Engine;

/// Models, materials and textures stay loaded only while a scene uses them.
/// Once a scene that replaces the others has drawn its first frame, so that it
/// holds everything it draws, what is left over from the last scene is freed
/// and the memory handed back to the system. A scene whose file says
/// "keepsAssets": true (the loading screen) is a passage: the assets of the
/// scene before stay for the scene after.
class UnusedAssets {
 public:
  explicit UnusedAssets(Engine& engine);
  ~UnusedAssets();
  UnusedAssets(const UnusedAssets&) = delete;
  UnusedAssets& operator=(const UnusedAssets&) = delete;

  /// Frees every loaded model, material and texture nothing holds, in that
  /// order (models hold materials, which hold textures); returns how many.
  static size_t Release();

 private:
  void AfterFrame();

  Engine& engine_;
  int listener_ = 0;
  int system_ = 0;
  /// Frames to wait before releasing; 0 when nothing is waiting.
  int countdown_ = 0;
};

}  // namespace tipper
