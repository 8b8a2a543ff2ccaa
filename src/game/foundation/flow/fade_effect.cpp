/*
 * Builds a fade from a template and drives it with two chained tweens. The public entry points go
 * through Make, which claims the single slot gFade. FadeOut darkens; AtBlack then loads the scene
 * or sends the message, brightens again and destroys the root object. While the slot is taken, a
 * new fade is refused, and OnDestroy frees it.
 */
#include "game/foundation/flow/fade_effect.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"

namespace tipper {

namespace {
AppStatic<Ref<FadeEffect>> gFade;
AppStatic<std::string> gLastSceneName;
constexpr Color kClearBlack{0, 0, 0, 0};
}  // namespace

void FadeEffect::Describe(Type<FadeEffect>& type) {
  type.Field("fader", &FadeEffect::fader)
      .Field("mobj", &FadeEffect::mobj)
      .Field("mfun", &FadeEffect::mfun)
      .Field("ftime", &FadeEffect::ftime)
      .Field("keeptime", &FadeEffect::keeptime)
      .Field("SceneName", &FadeEffect::SceneName);
}

FadeEffect* FadeEffect::single() { return gFade.get().get(); }

const std::string& FadeEffect::LastSceneName() { return gLastSceneName.get(); }

// Returns null both while a fade runs and when the template is unusable; in the second case the
// made object is destroyed and the slot stays free. The fader is checked here because FadeOut uses
// it without a test.
FadeEffect* FadeEffect::Make(float ftime, float keeptime) {
  if (single()) return nullptr;
  SceneObject* made = Engine::Get().templates().Instantiate(kTemplate);
  FadeEffect* fade = made ? made->GetComponentInChildren<FadeEffect>() : nullptr;
  if (!fade || !fade->fader) {
    Log::Error("the template {} carries no FadeEffect with its fader", kTemplate);
    if (made) Destroy(*made);
    return nullptr;
  }
  gFade.get() = fade;
  fade->ftime = ftime;
  fade->keeptime = keeptime;
  return fade;
}

void FadeEffect::DoFade(float ftime, SceneObject* messobj, const std::string& messfun,
                        float keeptime) {
  FadeEffect* fade = Make(ftime, keeptime);
  if (!fade) return;
  fade->mobj = messobj;
  fade->mfun = messfun;
  fade->FadeOut();
}

void FadeEffect::StartSceneChange(const std::string& sceneName, float ftime, float keeptime) {
  if (single()) return;
  const std::string current = Engine::Get().scenes().activeSceneName();
  FadeEffect* fade = Make(ftime, keeptime);
  if (!fade) return;
  // The root is kept, not just the component's own object, since Make may have found the component
  // in a child.
  KeepAcrossLoads(fade->object().root());
  fade->SceneName = sceneName;
  // Recorded only once Make has succeeded, so a refused change leaves the last scene name as it
  // was.
  gLastSceneName.get() = current;
  fade->FadeOut();
}

void FadeEffect::DoChangeScene(const std::string& sceneName, float ftime, float keeptime) {
  StartSceneChange(sceneName, ftime, keeptime);
}

void FadeEffect::BackLastScene(float ftime, float keeptime) {
  // A copy, because StartSceneChange writes gLastSceneName while it holds its argument by
  // reference. Going back from B to A records B, so a further call returns to B.
  const std::string back = gLastSceneName.get();
  StartSceneChange(back, ftime, keeptime);
}

float FadeEffect::alpha() const { return fader ? fader->color().a : 0.0f; }

void FadeEffect::SetAlpha(float value) {
  if (!fader) return;
  Color colour = fader->color();
  colour.a = value;
  fader->SetColor(colour);
}

void FadeEffect::FadeOut() {
  fader->SetColor(kClearBlack);
  Tweens::To<float>(
      *this, [this] { return alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, ftime)
      .SetEase(Ease::kLinear)
      .SetUnscaled()
      .OnComplete([this] { AtBlack(); });
}

void FadeEffect::AtBlack() {
  // A scene name takes precedence: with one set, mobj and mfun are not used.
  if (!SceneName.empty()) {
    Engine::Get().scenes().LoadScene(SceneName);
  } else if (mobj && !mfun.empty() && !mobj->SendMessage(mfun)) {
    Log::Error("{}: {} has no operation {}", Path(), mobj->Path(), mfun);
  }
  // The delay is the hold at black: with ftime 0.5 and keeptime 0.2 the whole fade takes 0.5 + 0.2
  // + 0.5 = 1.2 seconds.
  Tweens::To<float>(
      *this, [this] { return alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, ftime)
      .SetEase(Ease::kLinear)
      .SetUnscaled()
      .SetDelay(keeptime)
      .OnComplete([this] { Destroy(object().root()); });
}

void FadeEffect::OnDestroy() {
  // An instance that never held the slot, such as one Make turned down, must not clear another
  // fade's claim.
  if (single() == this) gFade.get() = nullptr;
}

}  // namespace tipper
