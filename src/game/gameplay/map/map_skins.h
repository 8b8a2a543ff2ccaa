#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace tipper {

/// Dresses the ground for the chosen map: puts the map's pictures into the
/// five shared ground materials and keeps the map's scenery variant, which
/// road tiles and scenery placeholders read when they start.
class SceneChanger : public Component {
 public:
  static void Describe(Type<SceneChanger>& type);

  /// Where a map's ground pictures live: a record's "snow_road" is
  /// "Textures/Ground/snow_road.png".
  static std::string TexturePath(const std::string& name);

  /// Applies the current map's pictures.
  void FreashScene();

  /// The scenery variant (0 to 3) of the map chosen last; kept across scenes.
  static int index();
  static void SetIndex(int variant);

  MaterialRef road;
  MaterialRef cliff;
  MaterialRef two;
  MaterialRef ground;
  MaterialRef bottom;

 private:
  void OnCreate() override;
};

/// One scenery variant of a kind: the models it may become and how often.
struct ItemSkinMember {
  static void Describe(Struct<ItemSkinMember>& s);
  bool operator==(const ItemSkinMember&) const = default;

  /// A model template drawn at random; empty when there is none.
  std::string GetNewItem() const;

  std::string skinName;
  std::vector<std::string> skinList;  ///< template paths
  float density = 1;                  ///< the chance, 0 to 1, that a placeholder gets a model
};

/// A scenery placeholder ("Tree", "Rock", ...), replaced by a model of the
/// map's variant: in the garage when it starts, elsewhere by the authoring
/// buttons of its group.
class ItemSkin : public Component {
 public:
  static void Describe(Type<ItemSkin>& type);

  /// The packaged template of a kind: "Skin/" + type.
  static std::string TemplatePath(const std::string& kind) { return "Skin/" + kind; }
  static constexpr std::string_view kGarageScene = "Garage";

  /// Replaces this placeholder by a model of variant `variant`, or by nothing
  /// as its density says; the placeholder always goes.
  void ChangeSkin(int variant);

  /// The kind's template's ItemSkin loaded last.
  static const ItemSkin* loadSkinItem();

  std::string type = "Tree";
  std::vector<ItemSkinMember> skinList;

 private:
  void OnStart() override;
};

/// A group of scenery placeholders, with one authoring button per variant.
class ItemSkinGroup : public Component {
 public:
  static void Describe(Type<ItemSkinGroup>& type);

  void Creart0() { ChangeAll(0); }
  void Creart1() { ChangeAll(1); }
  void Creart2() { ChangeAll(2); }
  void Creart3() { ChangeAll(3); }

 private:
  void ChangeAll(int variant);
};

}  // namespace tipper
