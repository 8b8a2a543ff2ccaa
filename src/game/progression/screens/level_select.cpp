/*
 * Builds the level menu and opens the chosen level. At start LevelSelect reads the level keys, has
 * LevelListMaker clone one button per key, and gives each LevelIcon its number, stars and lock
 * state from the player's record. A click on an open level stores its number in the user data and
 * then changes scene. The maker uses up its templates, so each grid can be built only once.
 */
#include "game/progression/screens/level_select.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/change_scene.h"
#include "game/ui/lists/page_select.h"

namespace tipper {

namespace {
constexpr const char* kBackScene = "Garage";
}  // namespace

// ---- LevelListMaker ----

void LevelListMaker::Describe(Type<LevelListMaker>& type) {
  type.Field("copyLevel", &LevelListMaker::copyLevel)
      .Field("pagebg", &LevelListMaker::pagebg)
      .Field("tileX", &LevelListMaker::tileX)
      .Field("tileY", &LevelListMaker::tileY)
      .Field("tileXDistance", &LevelListMaker::tileXDistance)
      .Field("tileYDistance", &LevelListMaker::tileYDistance)
      .Field("pageDistance", &LevelListMaker::pageDistance)
      .Field("makeNumber", &LevelListMaker::makeNumber)
      .Field("positionOffset", &LevelListMaker::positionOffset)
      .Field("useYDir", &LevelListMaker::useYDir)
      .Field("autoMaker", &LevelListMaker::autoMaker)
      .Field("freashPosition", &LevelListMaker::freashPosition)
      .Operation("FreashPosition", &LevelListMaker::FreashPosition);
}

void LevelListMaker::OnCreate() {
  // For a grid that no other code fills. Building destroys the template, so a later MakeList call
  // would return an empty list.
  if (autoMaker) MakeList(makeNumber);
}

void LevelListMaker::OnFrame() {
  // Lays the items out again every frame while the switch is on, so changed distances show at
  // once.
  if (!list.empty() && freashPosition) FreashPosition();
}

int LevelListMaker::GetLevelPage(int level) const {
  const int per = GetPageCountPer();
  // Levels count from 1, hence the subtraction: with 10 to a page, level 10 is on page 0 and level
  // 11 on page 1.
  return per > 0 && level > 0 ? (level - 1) / per : 0;
}

// With the default 5 by 2 grid, index 17 is on page 1, row 1, column 2. The default distances put
// it at (1300, 10), or at (20, 1290) with useYDir.
Vec2 LevelListMaker::ItemPosition(int index) const {
  const int per = GetPageCountPer();
  if (per <= 0 || tileX <= 0) return positionOffset;
  const int page = index / per;
  const int row = (index % per) / tileX;
  // Needs no page term, because a page holds a whole number of rows.
  const int column = index % tileX;
  const float along = pageDistance * static_cast<float>(page);
  const float x = tileXDistance * static_cast<float>(column);
  const float y = tileYDistance * static_cast<float>(row);
  return useYDir ? positionOffset + Vec2(x, along + y) : positionOffset + Vec2(along + x, y);
}

// Returns the maker's own list, not a copy, so a later call changes what the caller holds. Without
// a template the list comes back empty, and callers must allow for fewer items than they asked
// for.
std::vector<Ref<SceneObject>>& LevelListMaker::MakeList(int count) {
  list.clear();
  if (!copyLevel) {
    Log::Error("{}: no item template to copy", Path());
    return list;
  }
  SceneObject& item = *copyLevel;
  for (int k = 0; k < count; ++k) {
    SceneObject& copy = Instantiate(item, item.parent());
    copy.transform().SetLocalScale(item.transform().localScale());
    copy.SetName(item.name() + "_" + std::to_string(k));
    // The template may be kept inactive in the scene; its clones are switched on.
    if (!copy.activeSelf()) copy.SetActive(true);
    list.emplace_back(&copy);
  }
  const int per = GetPageCountPer();
  if (pagebg && per > 0 && count > 0) {
    SceneObject& background = *pagebg;
    // Rounds up so that a part-filled page gets a background: 23 items at 10 to a page make 3.
    const int pages = (count + per - 1) / per;
    // Backwards, so that each moved to the front leaves page 0 first.
    for (int p = pages - 1; p >= 0; --p) {
      SceneObject& copy = Instantiate(background, background.parent());
      copy.transform().SetLocalScale(background.transform().localScale());
      copy.SetName(background.name() + "_" + std::to_string(p));
      if (!copy.activeSelf()) copy.SetActive(true);
      const float along = pageDistance * static_cast<float>(p);
      if (auto* rect = copy.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(useYDir ? Vec2(0, along) : Vec2(along, 0));
      }
      copy.SetAsFirstSibling();
    }
  }
  FreashPosition();
  // Only now, since every copy above reads its name, parent and scale from the template. Clearing
  // the reference sends a second call to the error branch.
  Destroy(item);
  copyLevel = nullptr;
  if (pagebg) {
    Destroy(*pagebg);
    pagebg = nullptr;
  }
  return list;
}

void LevelListMaker::FreashPosition() {
  for (size_t i = 0; i < list.size(); ++i) {
    // A missing item keeps its place empty; the others do not move up.
    if (!list[i]) continue;
    if (auto* rect = list[i]->GetComponent<RectTransform>()) {
      rect->SetAnchoredPosition(ItemPosition(static_cast<int>(i)));
    }
  }
}

// ---- LevelIcon ----

void LevelIcon::Describe(Type<LevelIcon>& type) {
  type.Field("levelText", &LevelIcon::levelText)
      .Field("lockimage", &LevelIcon::lockimage)
      .Field("stars", &LevelIcon::stars)
      .Field("star", &LevelIcon::star)
      .Field("level", &LevelIcon::level)
      .Field("starCount", &LevelIcon::starCount)
      .Field("playScene", &LevelIcon::playScene)
      .Operation("SetLock", &LevelIcon::SetLock)
      .Operation("SetUnLock", &LevelIcon::SetUnLock)
      .Operation("OnClick", &LevelIcon::OnClick);
}

// Shows the current `level`, so that must be set first. Scaling `star` to zero hides it without
// touching the single star images.
void LevelIcon::SetLock() {
  islock = true;
  if (lockimage) lockimage->SetEnabled(true);
  if (star) star->SetLocalScale(Vec3(0));
  if (levelText) levelText->SetText(std::to_string(level));
}

void LevelIcon::SetUnLock() {
  islock = false;
  if (lockimage) lockimage->SetEnabled(false);
  if (star) star->SetLocalScale(Vec3(1));
  if (levelText) levelText->SetText(std::to_string(level));
  for (size_t i = 0; i < stars.size(); ++i) {
    // Lights the first starCount images: with 2 of 3 stars, indexes 0 and 1 are on and 2 is off.
    if (stars[i]) stars[i]->SetEnabled(static_cast<int>(i) < starCount);
  }
}

void LevelIcon::OnClick() {
  // Comes before the lock test, so a locked level also answers with the click sound.
  if (Audio::Exists()) Audio::Get().PlaySound(kClickSound);
  if (islock) return;
  // Set before the scene change starts, so the chosen number is in place for the scene that opens.
  Main::Sington().GetUserData()->nowlevel = level;
  ChangeScene::StartChange(playScene, ChangeScene::kMenuSpeed);
}

// ---- LevelSelect ----

void LevelSelect::Describe(Type<LevelSelect>& type) {
  type.Field("maker", &LevelSelect::maker, Required)
      .Field("pageSelect", &LevelSelect::pageSelect)
      .Field("playScene", &LevelSelect::playScene)
      .Operation("Back", &LevelSelect::Back)
      .Operation("NextPage", &LevelSelect::NextPage)
      .Operation("PrevPage", &LevelSelect::PrevPage);
}

int LevelSelect::LevelNumber(const std::string& key) {
  // A key no longer than the prefix has no number, and the pointer below would reach its end or
  // pass it.
  if (key.size() <= kLevelKeyPrefix) return 0;
  int number = 0;
  const char* first = key.data() + kLevelKeyPrefix;
  // Reads digits up to the first other character: "level12" gives 12. If there are none, or the
  // number does not fit an int, from_chars leaves `number` at 0.
  std::from_chars(first, key.data() + key.size(), number);
  return number;
}

void LevelSelect::OnStart() {
  if (!maker) return;
  Main& main = Main::Sington();
  const std::vector<std::string> keys = main.GetKeysBySchema("LevelData");
  std::vector<Ref<SceneObject>>& items = maker->MakeList(static_cast<int>(keys.size()));
  const int per = maker->GetPageCountPer();
  // Counts the items really built, so a failed build gives 0 pages and the page buttons do
  // nothing.
  pages_ = per > 0 ? (static_cast<int>(items.size()) + per - 1) / per : 0;
  for (size_t i = 0; i < items.size() && i < keys.size(); ++i) {
    LevelIcon* icon = items[i] ? items[i]->GetComponent<LevelIcon>() : nullptr;
    if (!icon) continue;
    // The place in the grid follows the order of the keys, while the number shown and played comes
    // from the key itself.
    const int number = LevelNumber(keys[i]);
    auto record = main.GetNowLevelData(number);
    // Level and star count go in before SetUnLock or SetLock, which write them to the screen.
    icon->level = number;
    icon->starCount = record->nowStars;
    if (!playScene.empty()) icon->playScene = playScene;
    if (record->isunlcok) {
      icon->SetUnLock();
    } else {
      icon->SetLock();
    }
  }
}

void LevelSelect::NextPage() { TurnPage(1); }
void LevelSelect::PrevPage() { TurnPage(-1); }

void LevelSelect::TurnPage(int step) {
  // Also keeps the clamp valid, since its upper bound would be -1 with no pages.
  if (!pageSelect || pages_ <= 0) return;
  // Turning stops at the ends: with 3 pages, a step forward from page 2 stays on 2.
  pageSelect->nowPage = std::clamp(pageSelect->nowPage + step, 0, pages_ - 1);
}

void LevelSelect::Back() { ChangeScene::StartChange(kBackScene, ChangeScene::kMenuSpeed); }

}  // namespace tipper
