/*
 * Fetches promotion media over HTTP, with a limit on parallel downloads and a file cache consulted
 * first. GetResourceLoader finds or creates the loader of a resource and hands it to
 * StartLoadResourceDatas, which either starts a routine or queues the loader. The routine
 * LoadResourceDatas tries the cache, then the network; SetData checks the bytes and sets the final
 * state, EndLoadResourceDatas frees the slot, and StartLoadNextResourceDatas may start a waiting
 * loader. The running and waiting lists are shared by these steps and compare loaders by resource
 * id, so a loader must have its resourceInfo before it enters them.
 */
#include "game/promotion/cache/media_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/promotion/cache/promot_cache.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "platform/http.h"

namespace tipper {
namespace {

constexpr std::string_view kExpireErrorCode = "403";
constexpr std::string_view kExpireErrorKeyWord = "<Expires>";

const char* StateName(PromotResourceInfoLoaderState state) {
  switch (state) {
    case PromotResourceInfoLoaderState::None:
      return "None";
    case PromotResourceInfoLoaderState::InRequesting:
      return "InRequesting";
    case PromotResourceInfoLoaderState::Success:
      return "Success";
    case PromotResourceInfoLoaderState::Failed:
      return "Failed";
    case PromotResourceInfoLoaderState::DelayInRequesting:
      return "DelayInRequesting";
  }
  return "?";
}

bool IsWebUrl(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    return url.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return starts("https://") || starts("http://");
}

int IndexOf(const std::vector<LoaderPtr>& list, const PromotResourceInfoLoader& loader) {
  for (size_t i = 0; i < list.size(); ++i) {
    // Compares ids, not pointers, so two loader objects for the same resource count as one entry.
    if (list[i]->resourceInfo->resource_id == loader.resourceInfo->resource_id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void AddWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  if (IndexOf(list, *loader) < 0) list.push_back(loader);
}

bool RemoveWithCheck(std::vector<LoaderPtr>& list, const LoaderPtr& loader) {
  const int at = IndexOf(list, *loader);
  if (at < 0) return false;
  list.erase(list.begin() + at);
  return true;
}

double Now() { return Runtime::Get().clock().unscaledTime(); }

struct Download {
  bool done = false;
  HttpResult result;
};

/// Cancels the transfer when the routine is dropped before its answer.
struct TransferGuard {
  HttpClient::RequestId id = 0;
  ~TransferGuard() {
    if (id != 0) Http().Cancel(id);
  }
};

}  // namespace

bool PromotResourceInfoLoader::CheckMd5(std::string_view bytes, std::string_view fileMd5Value) {
  const std::string computed = Md5Hex(bytes);
  // Equal length is tested first because std::equal would otherwise read past a shorter expected
  // value. An empty expected value fails here, so callers test for a missing MD5 before calling.
  const bool same =
      computed.size() == fileMd5Value.size() &&
      std::equal(computed.begin(), computed.end(), fileMd5Value.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  if (!same)
    PromotDebug::LogError(fmt::format("FileMD5:{0}, current md5 {1}", fileMd5Value, computed));
  return same;
}

void PromotResourceInfoLoader::ResetInfo(std::shared_ptr<PromotResponseResourceInfo> info) {
  resourceInfo = std::move(info);
  state = PromotResourceInfoLoaderState::None;
  data.reset();
  _filePath.clear();
  // Forgets the last failure too, so the new version does not wait out the retry delay of the old
  // one.
  failedAt = -1;
}

std::string PromotResourceInfoLoader::GetFilePath() {
  // Looks the path up only after a success and only while none is stored; a failed lookup leaves
  // it empty and is repeated at the next call.
  if (_filePath.empty() && state == PromotResourceInfoLoaderState::Success) {
    _filePath =
        PromotCache::CheckCachesDirFileExitPath(PromotCache::GetCacheFileName(*resourceInfo));
  }
  return _filePath;
}

std::string PromotResourceInfoLoader::ToString() const {
  return fmt::format("({0},{1})", resourceInfo ? resourceInfo->resource_id : "Null Resource Info",
                     StateName(state));
}

// Finds the group of a type, adding an empty one when there is none. Adding a group may move the
// others, so a returned reference must not be kept across a call for another type.
std::vector<LoaderPtr>& PromotMediaLoader::GetLoaders(PromotResourceType type) {
  for (Items& group : items) {
    if (group.resourceType == type) return group.loaders;
  }
  items.push_back({type, {}});
  return items.back().loaders;
}

const std::vector<LoaderPtr>& PromotMediaLoader::loaders(PromotResourceType type) {
  return GetLoaders(type);
}

LoaderPtr PromotMediaLoader::GetResourceLoader(
    bool forceLoad, const std::shared_ptr<PromotResponseResourceInfo>& info) {
  if (!info) return nullptr;
  std::vector<LoaderPtr>& list = GetLoaders(info->resource_type);
  for (const LoaderPtr& loader : list) {
    if (loader->resourceInfo->resource_id != info->resource_id) continue;
    // A changed MD5 means new content under the same id: the loader is reset in place, so cards
    // that hold it see the new file, and with its state back at None it starts without a retry
    // delay.
    if (loader->resourceInfo->md5 != info->md5) loader->ResetInfo(info);
    if (loader->state == PromotResourceInfoLoaderState::Failed) {
      StartReLoadFailResourceDatas(loader);
    } else {
      StartLoadResourceDatas(loader);
    }
    return loader;
  }
  // Without forceLoad an unknown resource yields null and nothing is queued.
  if (!forceLoad) return nullptr;
  auto loader = std::make_shared<PromotResourceInfoLoader>();
  loader->resourceInfo = info;
  list.push_back(loader);
  StartLoadResourceDatas(loader);
  return loader;
}

void PromotMediaLoader::StartLoadResourceDatas(const LoaderPtr& loader, float delay) {
  if (loader->state == PromotResourceInfoLoaderState::Success) return;
  // The state alone is not enough: a loader waiting for a slot is also DelayInRequesting, which
  // InRequesting() accepts. Only membership in the running list shows that a routine exists, and a
  // waiting loader must get past this line to be started.
  if (loader->InRequesting() && IndexOf(inRequestingInfoLoaderList, *loader) >= 0) return;
  // With a limit of 5, a loader starts while 4 are running and waits while 5 are.
  if (maxResourceLoading <= 0 ||
      static_cast<int>(inRequestingInfoLoaderList.size()) < maxResourceLoading) {
    RemoveWithCheck(waitingInfoLoaderList, loader);
    // Listed before the routine starts, so a loader holds its slot during a retry delay as well.
    AddWithCheck(inRequestingInfoLoaderList, loader);
    owner_.StartRoutine(LoadResourceDatas(loader, delay));
  } else {
    loader->state = PromotResourceInfoLoaderState::DelayInRequesting;
    AddWithCheck(waitingInfoLoaderList, loader);
  }
}

void PromotMediaLoader::StartReLoadFailResourceDatas(const LoaderPtr& loader) {
  // A failed file is asked for again at most once per failReconnectDelay,
  // however often its card asks.
  const double sinceFailure = loader->failedAt < 0 ? failReconnectDelay : Now() - loader->failedAt;
  // With a delay of 10 seconds, a file that failed 4 seconds ago waits 6 more, and one that failed
  // 25 seconds ago gives -15, which is raised to 0. A loader with no recorded failure counts as
  // having waited the full time.
  StartLoadResourceDatas(loader,
                         static_cast<float>(std::max(0.0, failReconnectDelay - sinceFailure)));
}

// The loader is taken by value so that the routine's frame shares ownership and keeps it alive
// across the waits, even when the lists let go of it.
Routine PromotMediaLoader::LoadResourceDatas(LoaderPtr loader, float delay) {
  if (delay > 0) {
    loader->state = PromotResourceInfoLoaderState::DelayInRequesting;
    Seconds pause(delay);
    co_await pause;
  }
  loader->state = PromotResourceInfoLoaderState::InRequesting;
  // Holds the record itself, since ResetInfo may give the loader another one while this routine is
  // waiting.
  const std::shared_ptr<PromotResponseResourceInfo> info = loader->resourceInfo;
  const std::string fileName = PromotCache::GetCacheFileName(*info);
  // A cached file is read by its path; one that fails its check is stale or
  // cut short, so it goes and the file is fetched again.
  if (const std::string cached = PromotCache::CheckCachesDirFileExitPath(fileName);
      !cached.empty()) {
    std::optional<std::string> bytes = ReadWholeFile(cached);
    // An unreadable or empty file is treated like a failed check; without an MD5 any non-empty
    // file is accepted.
    if (bytes && !bytes->empty() &&
        (info->md5.empty() || PromotResourceInfoLoader::CheckMd5(*bytes, info->md5))) {
      SetData(*loader, &*bytes, true);
    } else {
      PromotDebug::LogWarning("Cached file fails its check, fetching again: " + fileName);
      DeleteFile(cached);
    }
  }
  bool expired = false;
  // Still true after a missing or rejected cache file, so both cases continue to the network.
  if (loader->state != PromotResourceInfoLoaderState::Success) {
    if (!IsWebUrl(info->url)) {
      PromotDebug::LogError("Not a web address: " + info->ToString());
      SetData(*loader, nullptr, false);
    } else {
      // Shared with the answer callback, so the callback still has a valid place to write if this
      // routine is gone by then.
      auto download = std::make_shared<Download>();
      TransferGuard transfer;
      transfer.id = Http().Send({.url = info->url}, [download](const HttpResult& result) {
        download->done = true;
        download->result = result;
      });
      Until arrived([download] {
        // Polls the client only until the answer is in; the routine resumes once done is set.
        if (!download->done) Http().Poll();
        return download->done;
      });
      co_await arrived;
      // The transfer is over, so the guard must have nothing left to cancel when the routine ends.
      transfer.id = 0;
      const HttpResult& result = download->result;
      // An answer that is ok but has no body is passed as null and counts as a failure.
      SetData(*loader, result.ok && !result.body.empty() ? &result.body : nullptr, false);
      // Both signs are needed: "403" in the error text and the marker in the body. A 403 without
      // the marker stays an ordinary failure.
      expired = !result.error.empty() && result.error.find(kExpireErrorCode) != std::string::npos &&
                result.body.find(kExpireErrorKeyWord) != std::string::npos;
    }
  }
  if (loader->state == PromotResourceInfoLoaderState::Success && onLoaded)
    onLoaded(info->resource_type);
  // Must come before the next loader is started, because this one occupies a slot until then.
  EndLoadResourceDatas(loader);
  if (expired) {
    expiresUrlInfoLoaderList.push_back(loader);
    // With the default limit of 0 the first expired address already triggers the callback; with 3
    // the third does. Only Reset empties the list, so further expired addresses trigger it again
    // until then.
    if (static_cast<int>(expiresUrlInfoLoaderList.size()) >= maxExpiresResourceUrlCount &&
        onExpiredUrls) {
      onExpiredUrls();
    }
  } else {
    StartLoadNextResourceDatas(false);
  }
}

std::shared_ptr<Texture> PromotResourceInfoLoader::Picture() {
  if (state != PromotResourceInfoLoaderState::Success || !data || !resourceInfo ||
      resourceInfo->resource_type == PromotResourceType::ShortVideo ||
      resourceInfo->resource_type == PromotResourceType::BroadcastVideo) {
    return nullptr;
  }
  if (decodedFrom_ != data.get()) {
    decodedFrom_ = data.get();
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data->data());
    std::optional<Image> image = DecodeImage({bytes, data->size()}, &error);
    // Moving the image out leaves the optional engaged, so the test below still reports only a
    // failed decode.
    picture_ = image ? Texture::FromImage(std::move(*image)) : nullptr;
    if (!image) PromotDebug::LogError("Not a picture: " + resourceInfo->ToString() + ": " + error);
  }
  return picture_;
}

void PromotMediaLoader::SetData(PromotResourceInfoLoader& loader, const std::string* bytes,
                                bool fromCache) {
  const PromotResponseResourceInfo& info = *loader.resourceInfo;
  if (bytes && !bytes->empty()) {
    // Bytes from the cache were checked by the caller, so the MD5 is not computed a second time.
    if (fromCache || info.md5.empty() || PromotResourceInfoLoader::CheckMd5(*bytes, info.md5)) {
      loader.data = std::make_shared<const std::string>(*bytes);
      loader._filePath =
          PromotCache::SaveFileToCachesDir(PromotCache::GetCacheFileName(info), *bytes, false);
      loader.state = PromotResourceInfoLoaderState::Success;
      return;
    }
    PromotDebug::LogError("Error Data File MD5" + info.ToString());
  } else {
    PromotDebug::LogError(fmt::format("Error downLoad Data, resourceInfo:({0}) ", info.ToString()));
  }
  loader.data.reset();
  loader.state = PromotResourceInfoLoaderState::Failed;
  // StartReLoadFailResourceDatas measures the retry delay from this time.
  loader.failedAt = Now();
}

void PromotMediaLoader::EndLoadResourceDatas(const LoaderPtr& loader) {
  // Only a finished loader gives up its slot.
  if (loader->state != PromotResourceInfoLoaderState::Success &&
      loader->state != PromotResourceInfoLoaderState::Failed) {
    return;
  }
  if (loader->state == PromotResourceInfoLoaderState::Failed &&
      IndexOf(waitingInfoLoaderList, *loader) < 0) {
    // A failed loader goes to the head of the waiting list, where StartLoadNextResourceDatas
    // expects to find it and decides whether to pass over it.
    waitingInfoLoaderList.insert(waitingInfoLoaderList.begin(), loader);
  }
  RemoveWithCheck(inRequestingInfoLoaderList, loader);
}

void PromotMediaLoader::StartLoadNextResourceDatas(bool reloadFail) {
  if (waitingInfoLoaderList.empty()) return;
  if (maxResourceLoading > 0 &&
      static_cast<int>(inRequestingInfoLoaderList.size()) >= maxResourceLoading) {
    return;
  }
  LoaderPtr head = waitingInfoLoaderList.front();
  if (!reloadFail) {
    if (head->state == PromotResourceInfoLoaderState::Failed && waitingInfoLoaderList.size() >= 2 &&
        waitingInfoLoaderList[1]->state != PromotResourceInfoLoaderState::Failed) {
      // Moves the failed head to the back and keeps the order of the rest: failed F before A and B
      // becomes A, B, F, and A is started.
      std::rotate(waitingInfoLoaderList.begin(), waitingInfoLoaderList.begin() + 1,
                  waitingInfoLoaderList.end());
      head = waitingInfoLoaderList.front();
    }
    // A failed head is not retried from here; it is tried again when GetResourceLoader is next
    // asked for it.
    if (head->state == PromotResourceInfoLoaderState::Failed) return;
  }
  StartLoadResourceDatas(head);
}

void PromotMediaLoader::Reset(bool dropAll) {
  inRequestingInfoLoaderList.clear();
  waitingInfoLoaderList.clear();
  expiresUrlInfoLoaderList.clear();
  if (dropAll) {
    items.clear();
    return;
  }
  for (Items& group : items) {
    // Unfinished and failed loaders are dropped, so a later forced request creates them afresh,
    // while finished ones keep their bytes and need no new download.
    std::erase_if(group.loaders, [](const LoaderPtr& loader) {
      return loader->state != PromotResourceInfoLoaderState::Success;
    });
  }
}

}  // namespace tipper
