/*
 * Runs a scene change as a small state machine on one curtain object. StartChange makes the
 * curtain from its template and marks it to outlive the load; OnFrame then raises its opacity to
 * 1, loads the target scene, and lowers it to 0, where the object is destroyed. The object's name
 * doubles as the lock: InProgress looks it up, so StartChange refuses a second change until the
 * curtain is gone.
 */
#include "game/foundation/flow/change_scene.h"

#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"

namespace tipper {

AppStatic<std::string> ChangeScene::lastScene;

void ChangeScene::Describe(Type<ChangeScene>& type) {
  type.Field("image", &ChangeScene::image)
      .Field("nowalpha", &ChangeScene::nowalpha)
      .Field("addtime", &ChangeScene::addtime)
      .Field("isOut", &ChangeScene::isOut)
      .Field("loadName", &ChangeScene::loadName);
}

bool ChangeScene::InProgress() { return FindObject(kObjectName) != nullptr; }

void ChangeScene::StartChange(const std::string& scenename, float caddtime) {
  if (InProgress()) return;
  SceneObject* curtain = Engine::Get().templates().Instantiate(kTemplatePath);
  if (!curtain) {
    Log::Error("no curtain template \"{}\": the change to {} is not made", kTemplatePath,
               scenename);
    return;
  }
  auto* change = curtain->GetComponent<ChangeScene>();
  if (!change) {
    Log::Error("the curtain template \"{}\" has no ChangeScene", kTemplatePath);
    DestroyImmediate(*curtain);
    return;
  }
  // Without this the load would remove the curtain with the old scene, and the new scene would
  // appear with no fade.
  KeepAcrossLoads(*curtain);
  curtain->SetName(kObjectName);
  change->addtime = caddtime;
  change->loadName = scenename;
}

void ChangeScene::OnCreate() {
  lastTime = Runtime::Get().clock().realtimeSinceStartup();
  if (image) image->SetAlpha(nowalpha);
}

void ChangeScene::OnFrame() {
  const double now = Runtime::Get().clock().realtimeSinceStartup();
  // At addtime 2, a step of 0.1 real seconds moves the opacity by 0.2.
  const float delta = static_cast<float>(now - lastTime) * addtime;
  lastTime = now;
  if (isOut) {
    nowalpha += delta;
    if (nowalpha >= 1) {
      nowalpha = 1;
      isOut = false;
      // Read before LoadScene, while the scene being left is still the active one.
      lastScene.get() = Engine::Get().scenes().activeSceneName();
      Tweens::KillAll();
      Engine::Get().scenes().LoadScene(loadName);
    }
  } else {
    nowalpha -= delta;
    if (nowalpha <= 0) {
      nowalpha = 0;
      Destroy(object());
    }
  }
  if (image) image->SetAlpha(nowalpha);
}

}  // namespace tipper
