#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class PageSelect;
class RectTransform;
class SceneObject;
class Text;
class UiImage;

/// Builds paged grids: clones a template once per item and lays the clones
/// out page by page, row by row, left to right.
class LevelListMaker : public Component {
 public:
  static void Describe(Type<LevelListMaker>& type);

  /// Builds `count` items (none for 0 or less) and destroys the templates.
  std::vector<Ref<SceneObject>>& MakeList(int count);
  void FreashPosition();
  int GetPageCountPer() const { return tileX * tileY; }
  /// The page of a 1-based item number; 0 for a grid with no room.
  int GetLevelPage(int level) const;
  /// The anchored position of item `index` on its page.
  Vec2 ItemPosition(int index) const;

  Ref<SceneObject> copyLevel;
  Ref<SceneObject> pagebg;
  int tileX = 5;
  int tileY = 2;
  float tileXDistance = 10;
  float tileYDistance = 10;
  float pageDistance = 1280;  ///< canvas units between pages
  int makeNumber = 30;
  Vec2 positionOffset{0, 0};
  bool useYDir = false;
  bool autoMaker = false;
  bool freashPosition = false;
  std::vector<Ref<SceneObject>> list;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// One level's button: its number, its stars, its lock.
class LevelIcon : public Component {
 public:
  static void Describe(Type<LevelIcon>& type);

  static constexpr const char* kClickSound = "Menu_Click01";

  void SetLock();
  void SetUnLock();
  void OnClick();

  Ref<Text> levelText;
  Ref<UiImage> lockimage;
  std::vector<Ref<UiImage>> stars;
  Ref<Transform> star;
  int level = 0;
  int starCount = 0;
  bool islock = true;
  /// Where an open level leads.
  std::string playScene = "ingame";
};

/// The level grid: one button per level record, in pages.
class LevelSelect : public Component {
 public:
  static void Describe(Type<LevelSelect>& type);

  /// Characters before the number in a level's row key ("level12").
  static constexpr size_t kLevelKeyPrefix = 5;

  void Back();
  /// Turn the pages by one, within the grid.
  void NextPage();
  void PrevPage();
  /// The number in a level key; 0 for a key without one.
  static int LevelNumber(const std::string& key);

  Ref<LevelListMaker> maker;
  Ref<PageSelect> pageSelect;
  /// Passed to every button; empty keeps the button's own.
  std::string playScene;

 private:
  void OnStart() override;
  void TurnPage(int step);
  int pages_ = 0;
};

}  // namespace tipper
