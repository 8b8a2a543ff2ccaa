/*
 * Applies the chosen map's look to the ground and the scenery. The user's current scene key leads
 * to a map record, whose pictures go into the ground materials and whose scenery variant is stored
 * app-wide. Placeholders in the garage read that variant when they start and swap themselves for a
 * random model listed in their kind's template; groups pass a variant in directly.
 */
#include "game/gameplay/map/map_skins.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"

namespace tipper {

namespace {

AppStatic<int> sceneIndex;
AppStatic<Ref<ItemSkin>> lastLoadedSkin;

// Null when there is no user record or no map row for its nowScene; callers must check.
std::shared_ptr<SceneDataRecord> ChosenMap() {
  const std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  if (!user) return nullptr;
  return DataTableExtensions::TryGetCustom<SceneDataRecord>(user->nowScene);
}

void SetPicture(const MaterialRef& material, const std::string& name) {
  if (!material) return;
  material->SetMainTexture(Texture::Load(
      SceneChanger::TexturePath(name),
      {.filter = TextureFilter::kTrilinear, .wrap = TextureWrap::kRepeat, .mipmaps = true}));
}

}  // namespace

void SceneChanger::Describe(Type<SceneChanger>& type) {
  type.Field("road", &SceneChanger::road)
      .Field("cliff", &SceneChanger::cliff)
      .Field("two", &SceneChanger::two)
      .Field("ground", &SceneChanger::ground)
      .Field("bottom", &SceneChanger::bottom)
      .Operation("FreashScene", &SceneChanger::FreashScene);
}

std::string SceneChanger::TexturePath(const std::string& name) {
  return "Textures/Ground/" + name + ".png";
}

int SceneChanger::index() { return sceneIndex.get(); }

void SceneChanger::SetIndex(int variant) { sceneIndex = variant; }

void SceneChanger::OnCreate() {
  FreashScene();
  // Without a record the index keeps the value of the map chosen before.
  if (const std::shared_ptr<SceneDataRecord> map = ChosenMap()) SetIndex(map->itemSkin);
}

void SceneChanger::FreashScene() {
  const std::shared_ptr<SceneDataRecord> map = ChosenMap();
  if (!map) {
    Log::Error("SceneChanger: the chosen map has no record");
    return;
  }
  SetPicture(road, map->roadTexture);
  SetPicture(cliff, map->cliffTexture);
  SetPicture(two, map->twoTexture);
  SetPicture(ground, map->groundTexture);
  SetPicture(bottom, map->bottomTexture);
}

void ItemSkinMember::Describe(Struct<ItemSkinMember>& s) {
  s.Field("skinName", &ItemSkinMember::skinName)
      .Field("skinList", &ItemSkinMember::skinList)
      .Field("density", &ItemSkinMember::density);
}

std::string ItemSkinMember::GetNewItem() const {
  if (skinList.empty()) return {};
  // Relies on Range leaving out its upper bound: a list of three models gives indices 0 to 2.
  return skinList[Runtime::Get().random().Range(0, static_cast<int>(skinList.size()))];
}

void ItemSkin::Describe(Type<ItemSkin>& type) {
  type.Field("type", &ItemSkin::type)
      .Field("skinList", &ItemSkin::skinList)
      .Operation("ChangeSkin", &ItemSkin::ChangeSkin);
}

const ItemSkin* ItemSkin::loadSkinItem() { return lastLoadedSkin.get().get(); }

void ItemSkin::OnStart() {
  const Scene* scene = Runtime::Get().activeScene();
  if (scene && scene->name() == kGarageScene) ChangeSkin(SceneChanger::index());
}

void ItemSkin::ChangeSkin(int variant) {
  const std::string path = TemplatePath(type);
  const SceneObject* prototype = Engine::Get().templates().Prototype(path);
  // The models come from the kind's packaged template, not from this placeholder's own skinList,
  // so editing the template changes every placeholder of that type.
  const ItemSkin* kind = prototype ? prototype->GetComponent<ItemSkin>() : nullptr;
  // Set even when the lookup failed, so loadSkinItem can return null. The cast is only for
  // storage, as that accessor hands the pointer out as const.
  lastLoadedSkin = Ref<ItemSkin>(const_cast<ItemSkin*>(kind));
  const float r = Runtime::Get().random().Value();
  if (!kind || variant < 0 || variant >= static_cast<int>(kind->skinList.size())) {
    // With a density of 0.3, a draw of 0.25 places a model and one of 0.8 leaves the spot empty
    // without an error.
    Log::Error("No scenery variant {} of {}", variant, path);
  } else if (const ItemSkinMember& member = kind->skinList[variant]; r <= member.density) {
    const std::string model = member.GetNewItem();
    SceneObject* parent = object().parent();
    if (SceneObject* made =
            model.empty() ? nullptr : Engine::Get().templates().Instantiate(model, parent)) {
      // The model shares the placeholder's parent, so copying the local scale gives it the same
      // size in the world.
      made->transform().SetPosition(transform().position());
      made->transform().SetRotation(transform().rotation());
      made->transform().SetLocalScale(transform().localScale());
    }
  }
  // Reached on every path, including a bad variant or a missing template, so no placeholder is
  // left behind.
  Destroy(object());
}

void ItemSkinGroup::Describe(Type<ItemSkinGroup>& type) {
  type.Operation("Creart0", &ItemSkinGroup::Creart0)
      .Operation("Creart1", &ItemSkinGroup::Creart1)
      .Operation("Creart2", &ItemSkinGroup::Creart2)
      .Operation("Creart3", &ItemSkinGroup::Creart3);
}

void ItemSkinGroup::ChangeAll(int variant) {
  for (ItemSkin* skin : object().GetComponentsInChildren<ItemSkin>(true)) {
    skin->ChangeSkin(variant);
  }
}

}  // namespace tipper
