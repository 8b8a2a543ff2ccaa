#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class ColorAnimation;
class Graphic;
class RawImage;
class RectTransform;
class Texture;
class UiImage;
class VideoPlayer;

/// Objects and components that follow whether a video is there to play.
class PromotVideoPlayerStates : public Component {
 public:
  static void Describe(Type<PromotVideoPlayerStates>& type);
  void SetTargetState(bool availableState);

  std::vector<Ref<Graphic>> availableBehaviours;
  std::vector<Ref<Graphic>> unAvailableBehaviours;
  std::vector<Ref<SceneObject>> availableItems;
  std::vector<Ref<SceneObject>> unAvailableItems;
};

/// Plays a card's downloaded video into a raw image, looping, with sound.
/// The file is copied into the game's own inner cache first; while nothing
/// plays the image is black.
class PromotVideoPlayer : public Component {
 public:
  static void Describe(Type<PromotVideoPlayer>& type);

  /// A file to play; empty stops. The card's video slot calls it.
  void SetVideoFilePath(const std::string& path);
  void PlayVideo();
  bool mute() const { return _mute; }
  void SetMute(bool value);
  bool isPlaying() const;

  /// The path to play: the copy in the inner cache, made or refreshed when
  /// the origin differs; the origin itself when the copy fails.
  static std::string CheckCopyVideoFile(const std::string& originPath);
  static std::string GetInnerCacheFilePath(const std::string& originPath);
  /// Keeps the newest `maxCount` videos of the inner cache.
  static void TrimInnerCache(int maxCount);

  bool _mute = false;
  std::string preVideoFilePath;
  std::string videoFilePath;
  Ref<ColorAnimation> loadFaceAnimation;
  Ref<RawImage> videoRawImage;
  Ref<VideoPlayer> videoCtrl;
  std::vector<Ref<PromotVideoPlayerStates>> playerState;
  /// Picture shown while no frame plays; black when unset.
  std::string empty_VideoTexture;

 private:
  void OnCreate() override;
  void OnFrame() override { FreshState(); }
  void CheckAndInitVideoCtrl();
  void FreshState();
  void SetTexture(const std::shared_ptr<Texture>& texture);
  void SetTargetState(bool availableState);
  const std::shared_ptr<Texture>& EmptyTexture();

  std::shared_ptr<Texture> emptyTexture_;
  std::string emptyTexturePath_;
};

enum class AspectAdjustType : int {
  NoScaling = 0,
  FitVertically = 1,
  FitHorizontally = 2,
  FitInside = 3,
  FitOutside = 4,
  FitBetweenInsideAndOutSide = 5,
};

/// Sizes the image that shows a video or a picture inside an area, by one of
/// six aspect rules, every frame.
class PromotVideoAspectAdjust : public Component {
 public:
  static void Describe(Type<PromotVideoAspectAdjust>& type);
  /// The size an area gives a source under a rule, whole units rounded up.
  static Vec2 FitSize(AspectAdjustType type, Vec2 area, Vec2 source, float* scale = nullptr);
  void FreshImageSize();

  AspectAdjustType adjustType = AspectAdjustType::NoScaling;
  Vec2 limitAreaSize{96, 96};
  Vec2 videoSourceSize{100, 100};
  Vec3 sizeScale{1, 1, 0};
  Vec2 targetSize{100, 100};
  Ref<RectTransform> limitAreaRect;
  Ref<VideoPlayer> videoPlayer;
  Ref<RawImage> videoImage;
  Ref<UiImage> spriteImage;

 private:
  void OnLateFrame() override { FreshImageSize(); }
  std::shared_ptr<Texture> sourceTexture() const;
};

}  // namespace tipper
