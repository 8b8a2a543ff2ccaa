#include <gtest/gtest.h>

#include <fstream>

#include "game/promotion/cache/media_loader.h"
#include "game/promotion/cache/promot_cache.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PromotionHarness;
using testing_support::PromotionServer;
using State = PromotResourceInfoLoaderState;

std::shared_ptr<PromotResponseResourceInfo> Resource(const PromotionHarness& h,
                                                     const std::string& name) {
  auto info = std::make_shared<PromotResponseResourceInfo>();
  info->name = name;
  info->resource_id = name.substr(0, name.rfind('.'));
  info->resource_type =
      name.ends_with(".mp4") ? PromotResourceType::ShortVideo : PromotResourceType::Icon;
  // Upper case on purpose: digests compare ignoring case.
  info->md5 = Md5Hex(PromotionServer::MediaBytes(name));
  for (char& c : info->md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  info->url = "https://127.0.0.1:" + std::to_string(h.server.port()) + "/media/" + name;
  return info;
}

int MediaHits(const PromotionHarness& h, const std::string& name) {
  return h.server.Hits("/media/" + name);
}

TEST(PromotCacheTest, FileNamesKeepInsideTheFolder) {
  struct Case {
    const char* id;
    const char* name;
    PromotResourceType type;
    const char* file;
  };
  const Case cases[] = {
      {"57", "clip.final.mp4", PromotResourceType::ShortVideo, "4_57.mp4"},
      {"", "pic.png", PromotResourceType::Icon, "0_pic.png"},
      {"9", "noext", PromotResourceType::BroadcastImage, "101_9noext"},
      {"9", "", PromotResourceType::Icon, ""},
      {"../up", "a.png", PromotResourceType::Icon, ""},
      {"a/b", "a.png", PromotResourceType::Icon, ""},
      {"7", "x\\y.png", PromotResourceType::Icon, ""},
  };
  for (const Case& c : cases) {
    PromotResponseResourceInfo info;
    info.resource_id = c.id;
    info.name = c.name;
    info.resource_type = c.type;
    EXPECT_EQ(PromotCache::GetCacheFileName(info), c.file) << c.id << " " << c.name;
  }
  PromotResponseResourceInfo withNul;
  withNul.resource_id = std::string("1\0/", 3);
  withNul.name = "a.png";
  EXPECT_EQ(PromotCache::GetCacheFileName(withNul), "");
  withNul.resource_id = "1";
  withNul.name = std::string("a\0.png", 6);
  EXPECT_EQ(PromotCache::GetCacheFileName(withNul), "");
}

TEST(MediaLoaderTest, SecondLaunchReadsTheCacheAndDownloadsNothing) {
  PromotionHarness h;
  const std::vector<std::string> names = h.server.MediaNames();
  {
    PromotMediaLoader media(*h.owner);
    media.maxResourceLoading = 2;  // the queue makes the rest wait
    std::vector<LoaderPtr> loaders;
    for (const std::string& name : names)
      loaders.push_back(media.GetResourceLoader(true, Resource(h, name)));
    EXPECT_EQ(media.running(), 2u);
    h.FramesUntil([&] { return media.running() == 0 && media.waiting() == 0; });
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(loaders[i]->state, State::Success) << names[i];
      EXPECT_EQ(*loaders[i]->data, PromotionServer::MediaBytes(names[i]));
      EXPECT_EQ(MediaHits(h, names[i]), 1) << names[i];
      EXPECT_EQ(ReadWholeFile(loaders[i]->GetFilePath()), PromotionServer::MediaBytes(names[i]));
    }
  }
  // A new run: fresh loaders over the same folder.
  h.owner->StopAllRoutines();
  PromotMediaLoader media(*h.owner);
  std::vector<LoaderPtr> loaders;
  for (const std::string& name : names)
    loaders.push_back(media.GetResourceLoader(true, Resource(h, name)));
  h.FramesUntil([&] { return media.running() == 0 && media.waiting() == 0; });
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(loaders[i]->state, State::Success) << names[i];
    EXPECT_EQ(MediaHits(h, names[i]), 1) << names[i] << " was downloaded again";
  }
}

TEST(MediaLoaderTest, StaleOrTruncatedCachedFilesAreFetchedAgain) {
  PromotionHarness h;
  const std::vector<std::string> names = h.server.MediaNames();
  const std::string truncated = names[0], stale = names[1];
  const auto folder = PromotCache::CachesDir();
  ASSERT_TRUE(WriteWholeFile(folder / PromotCache::GetCacheFileName(*Resource(h, truncated)),
                             PromotionServer::MediaBytes(truncated).substr(0, 10)));
  ASSERT_TRUE(WriteWholeFile(folder / PromotCache::GetCacheFileName(*Resource(h, stale)),
                             "an older picture"));
  PromotMediaLoader media(*h.owner);
  LoaderPtr a = media.GetResourceLoader(true, Resource(h, truncated));
  LoaderPtr b = media.GetResourceLoader(true, Resource(h, stale));
  h.FramesUntil([&] { return media.running() == 0; });
  for (const auto& [loader, name] : {std::pair{a, truncated}, std::pair{b, stale}}) {
    EXPECT_EQ(loader->state, State::Success) << name;
    EXPECT_EQ(MediaHits(h, name), 1) << name;
    EXPECT_EQ(ReadWholeFile(loader->GetFilePath()), PromotionServer::MediaBytes(name)) << name;
  }
}

TEST(MediaLoaderTest, FailedFilesRetryAtMostOncePerDelayAndOnlyFromTheWeb) {
  PromotionHarness h;
  const std::string name = h.server.MediaNames()[0];
  auto wrong = Resource(h, name);
  wrong->md5 = std::string(32, '0');
  PromotMediaLoader media(*h.owner);
  media.failReconnectDelay = 1;  // seconds of game time
  LogCapture log;
  LoaderPtr loader = media.GetResourceLoader(true, wrong);
  h.FramesUntil([&] { return loader->state == State::Failed; });
  EXPECT_TRUE(log.Contains("Error Data File MD5"));
  EXPECT_TRUE(
      PromotCache::CheckCachesDirFileExitPath(PromotCache::GetCacheFileName(*wrong)).empty());
  // A card asking every frame: one more try once the delay has passed.
  for (int frame = 0; frame < 30; ++frame) {
    media.StartReLoadFailResourceDatas(loader);
    h.Frames(1);
  }
  EXPECT_EQ(MediaHits(h, name), 1);
  h.FramesUntil([&] { return MediaHits(h, name) == 2 && loader->state == State::Failed; });
  EXPECT_EQ(MediaHits(h, name), 2);

  auto local = Resource(h, name);
  local->resource_id = "local";
  local->url = "file:///etc/hostname";
  LoaderPtr refused = media.GetResourceLoader(true, local);
  h.FramesUntil([&] { return refused->state == State::Failed; });
  EXPECT_EQ(refused->state, State::Failed);
}

TEST(MediaLoaderTest, TrimmingCountsOnlyTheCachesOwnFiles) {
  PromotionHarness h;
  const auto folder = PromotCache::CachesDir();
  const auto now = std::filesystem::file_time_type::clock::now();
  auto make = [&](const std::string& name, int ageSeconds) {
    ASSERT_TRUE(WriteWholeFile(folder / name, "x"));
    std::filesystem::last_write_time(folder / name, now - std::chrono::seconds(ageSeconds));
  };
  for (int i = 0; i < 4; ++i) make("4_v" + std::to_string(i) + ".mp4", 100 - i);
  for (int i = 0; i < 3; ++i) make("0_i" + std::to_string(i) + ".png", 100 - i);
  make("notes.txt", 1000);
  make("x_old.png", 1000);
  PromotCache::ClaimCachesDirFiles(2, 1);
  std::vector<std::string> left;
  for (const auto& file : ListFiles(folder)) left.push_back(file.filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"0_i2.png", "4_v2.mp4", "4_v3.mp4", "notes.txt",
                                            "x_old.png"}));
}

}  // namespace
}  // namespace tipper
