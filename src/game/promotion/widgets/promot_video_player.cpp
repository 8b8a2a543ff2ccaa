/*
 * Plays a video from a copy in an inner cache folder and sizes the image that shows it.
 * SetVideoFilePath turns the given path into the cached one through CheckCopyVideoFile, and
 * PlayVideo then starts, keeps or stops the player. FreshState runs again each frame, so the image
 * switches between the video's texture and the empty picture as playback comes and goes. The
 * aspect component works on its own in the late frame, taking the source size from whichever
 * texture it finds and fitting it into the limit area.
 */
#include "game/promotion/widgets/promot_video_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_source.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "game/promotion/cache/promot_cache.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"
#include "game/ui/tweens/loop_animations.h"
#include "platform/paths.h"

namespace tipper {
namespace fs = std::filesystem;
namespace {

// Judges by size and write time without reading the bytes. A copy older than its origin counts as
// stale, so an origin rewritten after the copy was made is copied again even at the same size.
// When neither size can be read the answer is false, which leads to a new copy attempt.
bool SameContent(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  // The cache names a file by its resource: same name and size, same video.
  return fs::last_write_time(a, error) <= fs::last_write_time(b, error) && !error;
}

}  // namespace

void PromotVideoPlayerStates::Describe(Type<PromotVideoPlayerStates>& type) {
  type.Field("availableBehaviours", &PromotVideoPlayerStates::availableBehaviours)
      .Field("unAvailableBehaviours", &PromotVideoPlayerStates::unAvailableBehaviours)
      .Field("availableItems", &PromotVideoPlayerStates::availableItems)
      .Field("unAvailableItems", &PromotVideoPlayerStates::unAvailableItems);
}

// The two pairs of lists are mirror images: what is on with a video is off without one. Graphics
// are touched only when their state changes, since this is reached every frame.
void PromotVideoPlayerStates::SetTargetState(bool availableState) {
  for (const Ref<Graphic>& c : availableBehaviours) {
    if (c && c->enabled() != availableState) c->SetEnabled(availableState);
  }
  for (const Ref<Graphic>& c : unAvailableBehaviours) {
    if (c && c->enabled() == availableState) c->SetEnabled(!availableState);
  }
  PromotDetailFillItem::SetActive(availableItems, availableState);
  PromotDetailFillItem::SetActive(unAvailableItems, !availableState);
}

void PromotVideoPlayer::Describe(Type<PromotVideoPlayer>& type) {
  type.Field("_mute", &PromotVideoPlayer::_mute)
      .Field("loadFaceAnimation", &PromotVideoPlayer::loadFaceAnimation)
      .Field("empty_VideoTexture", &PromotVideoPlayer::empty_VideoTexture)
      .Field("videoRawImage", &PromotVideoPlayer::videoRawImage)
      .Field("videoCtrl", &PromotVideoPlayer::videoCtrl)
      .Field("playerState", &PromotVideoPlayer::playerState)
      .Operation("SetVideoFilePath", &PromotVideoPlayer::SetVideoFilePath)
      .Operation("PlayVideo", &PromotVideoPlayer::PlayVideo)
      .Operation("SetMute", &PromotVideoPlayer::SetMute);
}

void PromotVideoPlayer::OnCreate() {
  // The player and its audio source must exist before SetMute, which acts on that source.
  CheckAndInitVideoCtrl();
  SetMute(_mute);
  FreshState();
}

void PromotVideoPlayer::CheckAndInitVideoCtrl() {
  if (!videoCtrl) videoCtrl = object().GetComponentInChildren<VideoPlayer>(true);
  if (!videoCtrl) videoCtrl = &object().AddComponent<VideoPlayer>();
  videoCtrl->isLooping = true;
  videoCtrl->playOnEnable = true;
  videoCtrl->audioOutputMode = VideoPlayer::AudioOutputMode::kAudioSource;
  // An audio target already set is kept as it is. Otherwise a source on this object is used or
  // added, and it does not start by itself because the video player drives it.
  if (!videoCtrl->audioTarget) {
    AudioSource* source = object().GetComponent<AudioSource>();
    if (!source) source = &object().AddComponent<AudioSource>();
    source->playOnEnable = false;
    videoCtrl->audioTarget = source;
  }
}

void PromotVideoPlayer::SetMute(bool value) {
  // Stored ahead of the player check, so a value set before the player exists is not lost:
  // OnCreate applies it.
  _mute = value;
  if (!videoCtrl) {
    PromotDebug::LogError("PromotVideoPlayer has no video player to mute");
    return;
  }
  if (videoCtrl->audioTarget) videoCtrl->audioTarget->mute = value;
}

bool PromotVideoPlayer::isPlaying() const { return videoCtrl && videoCtrl->isPlaying(); }

void PromotVideoPlayer::SetTexture(const std::shared_ptr<Texture>& texture) {
  if (videoRawImage && videoRawImage->texture() != texture) videoRawImage->SetTexture(texture);
}

// Holds the loaded picture until the path changes. When the load gives null the black texture is
// kept in its place, so a bad path is not loaded again every frame.
const std::shared_ptr<Texture>& PromotVideoPlayer::EmptyTexture() {
  if (!emptyTexture_ || emptyTexturePath_ != empty_VideoTexture) {
    emptyTexturePath_ = empty_VideoTexture;
    emptyTexture_ = empty_VideoTexture.empty() ? nullptr : Texture::Load(empty_VideoTexture);
    if (!emptyTexture_) emptyTexture_ = VideoPlayer::BlackTexture();
  }
  return emptyTexture_;
}

void PromotVideoPlayer::SetTargetState(bool availableState) {
  for (const Ref<PromotVideoPlayerStates>& states : playerState) {
    if (states) states->SetTargetState(availableState);
  }
}

void PromotVideoPlayer::FreshState() {
  // A player may be running before it has a frame to show, so its texture is tested too and the
  // empty picture stays until then.
  const bool playing = !videoFilePath.empty() && isPlaying() && videoCtrl->texture();
  SetTexture(playing ? videoCtrl->texture() : EmptyTexture());
  // The states follow whether a path is set, not whether it is playing, so they do not flicker
  // while a video starts.
  SetTargetState(!videoFilePath.empty());
}

void PromotVideoPlayer::SetVideoFilePath(const std::string& path) {
  // The copy is made within this call, so a large new file holds up the caller until it is done.
  videoFilePath = CheckCopyVideoFile(path);
  PlayVideo();
}

void PromotVideoPlayer::PlayVideo() {
  FreshState();
  if (!videoCtrl) return;
  if (videoFilePath.empty()) {
    // Forgetting the previous path keeps it in step with the stopped player.
    preVideoFilePath = videoFilePath;
    videoCtrl->Stop();
    SetTexture(EmptyTexture());
    return;
  }
  // Asking again for the file already playing does not restart it. The same file after playback
  // has ended does start again.
  if (videoFilePath == preVideoFilePath && isPlaying()) return;
  if (loadFaceAnimation) loadFaceAnimation->StartTween();
  // Covers the last frame of the previous video, which FreshState above may just have shown.
  SetTexture(EmptyTexture());
  videoCtrl->url = videoFilePath;
  videoCtrl->Play();
  preVideoFilePath = videoFilePath;
}

// Only the file name is kept, so /a/b/clip.mp4 becomes clip.mp4 in the cache folder, and origins
// with equal file names share one entry.
std::string PromotVideoPlayer::GetInnerCacheFilePath(const std::string& originPath) {
  if (originPath.empty()) return originPath;
  return (GamePaths().temp / PromotCache::kFolderName / fs::path(originPath).filename()).string();
}

std::string PromotVideoPlayer::CheckCopyVideoFile(const std::string& originPath) {
  if (originPath.empty()) return originPath;
  std::error_code error;
  // Whatever is not a regular file on disk is handed to the player unchanged.
  if (!fs::is_regular_file(originPath, error)) return originPath;
  std::string dest = GetInnerCacheFilePath(originPath);
  // A path already inside the cache must not be copied onto itself.
  if (dest == originPath) return dest;
  if (fs::exists(dest, error) && SameContent(originPath, dest)) return dest;
  // A failure here needs no test of its own: without the folder the copy below fails and sets the
  // error.
  fs::create_directories(fs::path(dest).parent_path(), error);
  // By a temporary name renamed into place, so a copy cut short is never played.
  const std::string partial = dest + ".part";
  fs::copy_file(originPath, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, dest, error);
  if (error) {
    fs::remove(partial, error);
    PromotDebug::LogError("PromotCache --> Copy File from " + originPath +
                          " To InnerCache :" + dest + " Error. -> " + error.message());
    // The origin plays instead of a copy that is not there.
    return originPath;
  }
  // Trimming follows only a new copy, since reusing one does not make the folder grow.
  TrimInnerCache(PromotSystemManagers::Instance().maxVideoCacheResourceCount);
  return dest;
}

// Counts only names that IsCacheFileName accepts; other files in the folder are neither counted
// nor removed. A folder that cannot be opened gives an empty list and ends the call.
void PromotVideoPlayer::TrimInnerCache(int maxCount) {
  const fs::path folder = GamePaths().temp / PromotCache::kFolderName;
  std::error_code error;
  std::vector<fs::directory_entry> videos;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && PromotCache::IsCacheFileName(name)) videos.push_back(entry);
  }
  if (static_cast<int>(videos.size()) <= std::max(0, maxCount)) return;
  // Newest first, so the tail is what goes: with 5 videos and a maxCount of 3, entries 3 and 4 are
  // removed. A negative maxCount acts as 0, which also keeps the cast to size_t from wrapping.
  std::sort(videos.begin(), videos.end(), [](const auto& a, const auto& b) {
    std::error_code ignored;
    return a.last_write_time(ignored) > b.last_write_time(ignored);
  });
  for (size_t i = static_cast<size_t>(std::max(0, maxCount)); i < videos.size(); ++i)
    fs::remove(videos[i].path(), error);
}

// ---- aspect fitter ----

void PromotVideoAspectAdjust::Describe(Type<PromotVideoAspectAdjust>& type) {
  type.Field("adjustType", &PromotVideoAspectAdjust::adjustType)
      .Field("limitAreaRect", &PromotVideoAspectAdjust::limitAreaRect, Required)
      .Field("videoPlayer", &PromotVideoAspectAdjust::videoPlayer)
      .Field("videoImage", &PromotVideoAspectAdjust::videoImage)
      .Field("spriteImage", &PromotVideoAspectAdjust::spriteImage);
}

// For an area of 200 x 100 and a source of 400 x 100 the ratios are 0.5 and 1. FitInside then
// gives 200 x 50, FitOutside 400 x 100, and the mean of 0.75 gives 300 x 75. A source side of 0
// takes the ratio 1 to avoid dividing by zero.
Vec2 PromotVideoAspectAdjust::FitSize(AspectAdjustType type, Vec2 area, Vec2 source, float* scale) {
  const float sx = source.x > 0 ? area.x / source.x : 1;
  const float sy = source.y > 0 ? area.y / source.y : 1;
  float uniform = 1;
  Vec2 size;
  switch (type) {
    case AspectAdjustType::NoScaling:
      // Despite its name this rule stretches each side to the area on its own, ignoring the
      // aspect, and reports a scale of 1.
      size = {source.x * sx, source.y * sy};
      break;
    case AspectAdjustType::FitVertically:
      uniform = sy;
      break;
    case AspectAdjustType::FitHorizontally:
      uniform = sx;
      break;
    case AspectAdjustType::FitInside:
      uniform = std::min(sx, sy);
      break;
    case AspectAdjustType::FitOutside:
      uniform = std::max(sx, sy);
      break;
    default:
      uniform = (sx + sy) / 2;
      break;
  }
  if (type != AspectAdjustType::NoScaling) size = source * uniform;
  if (scale) *scale = uniform;
  return {std::ceil(size.x), std::ceil(size.y)};
}

// The first reference that is set decides. A video player without a texture yet gives null and
// does not fall back to the images.
std::shared_ptr<Texture> PromotVideoAspectAdjust::sourceTexture() const {
  if (videoPlayer) return videoPlayer->texture();
  if (videoImage) return videoImage->texture();
  if (spriteImage) return spriteImage->texture();
  return nullptr;
}

void PromotVideoAspectAdjust::FreshImageSize() {
  if (!limitAreaRect) return;
  limitAreaSize = limitAreaRect->rect().size();
  // Textures of one pixel in either direction are ignored, so the last real size stays in use, or
  // the initial 100 x 100 if there was none.
  if (std::shared_ptr<Texture> source = sourceTexture();
      source && source->width() > 1 && source->height() > 1) {
    videoSourceSize = {static_cast<float>(source->width()), static_cast<float>(source->height())};
  }
  float uniform = 1;
  targetSize = FitSize(adjustType, limitAreaSize, videoSourceSize, &uniform);
  // x and y hold the separate ratios of the two sides, z the single scale that FitSize chose.
  sizeScale = {videoSourceSize.x > 0 ? limitAreaSize.x / videoSourceSize.x : 1,
               videoSourceSize.y > 0 ? limitAreaSize.y / videoSourceSize.y : 1, uniform};
  SceneObject* target = videoImage    ? &videoImage->object()
                        : spriteImage ? &spriteImage->object()
                                      : nullptr;
  auto* rect = target ? dynamic_cast<RectTransform*>(&target->transform()) : nullptr;
  if (!rect) return;
  // Where the anchors coincide sizeDelta is the full size and can be compared; with stretched
  // anchors it is not, so the size is written again.
  if (rect->sizeDelta() == targetSize && rect->anchorMin() == rect->anchorMax()) return;
  rect->SetSizeWithCurrentAnchors(0, targetSize.x);
  rect->SetSizeWithCurrentAnchors(1, targetSize.y);
}

}  // namespace tipper
