#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class Component;
class Texture;

enum class PromotResourceInfoLoaderState : int {
  None = 0,
  InRequesting = 1,
  Success = 2,
  Failed = 3,
  DelayInRequesting = 4,
};

/// One media file's download and cache state.
struct PromotResourceInfoLoader {
  PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;
  std::shared_ptr<PromotResponseResourceInfo> resourceInfo;
  std::shared_ptr<const std::string> data;  ///< verified bytes, after a success
  std::string _filePath;
  /// Unscaled time of the last failure; a retry waits failReconnectDelay after it.
  double failedAt = -1;

  bool InRequesting() const {
    return state == PromotResourceInfoLoaderState::InRequesting ||
           state == PromotResourceInfoLoaderState::DelayInRequesting;
  }
  /// Accepts bytes whose MD5 matches (any case) or when no MD5 is given.
  static bool CheckMd5(std::string_view bytes, std::string_view fileMd5Value);
  void ResetInfo(std::shared_ptr<PromotResponseResourceInfo> info);
  /// The cached file's path, after a success.
  std::string GetFilePath();
  std::string ToString() const;
  /// The downloaded picture, decoded on first use; null for a video, while
  /// loading, and for bytes that are no picture.
  std::shared_ptr<Texture> Picture();

 private:
  std::shared_ptr<Texture> picture_;
  const std::string* decodedFrom_ = nullptr;
};
using LoaderPtr = std::shared_ptr<PromotResourceInfoLoader>;

/// The bounded download queue of promotion media, with the file cache behind
/// it. Downloads are routines of the owner, so stopping its routines abandons
/// them.
class PromotMediaLoader {
 public:
  explicit PromotMediaLoader(Component& owner) : owner_(owner) {}

  int maxResourceLoading = 5;     ///< downloads at once; 0 or less: no limit
  float failReconnectDelay = 10;  ///< seconds between tries of a failed file
  int maxExpiresResourceUrlCount = 0;
  /// Called when enough media addresses expired that the lists must be asked again.
  std::function<void()> onExpiredUrls;
  /// Called when a file of a type is ready.
  std::function<void(PromotResourceType)> onLoaded;

  /// The loader of a resource, made when `forceLoad`; (re)starts its download.
  LoaderPtr GetResourceLoader(bool forceLoad,
                              const std::shared_ptr<PromotResponseResourceInfo>& info);
  void StartLoadResourceDatas(const LoaderPtr& loader, float delay = 0);
  /// A failed file is tried again, at most once per failReconnectDelay.
  void StartReLoadFailResourceDatas(const LoaderPtr& loader);

  /// Forgets queues; keeps only downloaded loaders unless `dropAll`. The
  /// owner stops the routines.
  void Reset(bool dropAll);

  size_t running() const { return inRequestingInfoLoaderList.size(); }
  size_t waiting() const { return waitingInfoLoaderList.size(); }
  const std::vector<LoaderPtr>& loaders(PromotResourceType type);

 private:
  struct Items {
    PromotResourceType resourceType;
    std::vector<LoaderPtr> loaders;
  };
  Routine LoadResourceDatas(LoaderPtr loader, float delay);
  void SetData(PromotResourceInfoLoader& loader, const std::string* bytes, bool fromCache);
  void EndLoadResourceDatas(const LoaderPtr& loader);
  void StartLoadNextResourceDatas(bool reloadFail);
  std::vector<LoaderPtr>& GetLoaders(PromotResourceType type);

  Component& owner_;
  std::vector<Items> items;
  std::vector<LoaderPtr> inRequestingInfoLoaderList;
  std::vector<LoaderPtr> waitingInfoLoaderList;
  std::vector<LoaderPtr> expiresUrlInfoLoaderList;
};

}  // namespace tipper
