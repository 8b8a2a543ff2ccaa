#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/spline.h"
#include "engine/tween/tweens.h"
#include "support/counting_new.h"

namespace tipper {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kObjects = 10000;
constexpr int kEveryHooked = 10;  ///< one object in this many has a frame hook
constexpr int kTweens = 500;
constexpr int kTemplateObjects = 200;

/// A frame hook with a little work in it.
class Ticker : public Component {
 public:
  static void Describe(Type<Ticker>& type) { type.Field("rate", &Ticker::rate); }
  void OnFrame() override { phase += rate * Time::deltaTime(); }
  float rate = 1;
  float phase = 0;
};

/// Fields of the usual kinds, one of them a reference inside the copy.
class Prop : public Component {
 public:
  static void Describe(Type<Prop>& type) {
    type.Field("anchor", &Prop::anchor)
        .Field("mass", &Prop::mass)
        .Field("offset", &Prop::offset)
        .Field("label", &Prop::label)
        .Field("marks", &Prop::marks);
  }
  Ref<Transform> anchor;
  float mass = 1;
  Vec3 offset{0};
  std::string label;
  std::vector<Vec3> marks;
};

void RegisterBenchTypes(Engine& engine) {
  TypeRegistry& types = engine.runtime().types();
  types.Register<Ticker>("Ticker");
  types.Register<Prop>("Prop");
  RegisterSceneTypes(types);
}

// One frame of a full level's worth of objects: 10,000, a tenth of them with a
// frame hook, and 500 tweens of transforms and values running.
void EngineFrame(benchmark::State& state) {
  Engine engine(Engine::Options{});
  RegisterBenchTypes(engine);
  InstallTweens(engine);
  Tweens::SetCapacity(kTweens, 10);
  SceneObject& owner = SceneObject::Create("Owner");
  std::vector<SceneObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    SceneObject& object = SceneObject::Create("Object" + std::to_string(i));
    if (i % kEveryHooked == 0) object.AddComponent<Ticker>();
    objects.push_back(&object);
  }
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = objects[static_cast<size_t>(i) * (kObjects / kTweens)]->transform();
    switch (i % 4) {
      case 0:
        Tweens::MoveLocal(owner, t, Vec3(1, 2, 3), 1.5f).SetLoops(-1, LoopKind::kYoyo);
        break;
      case 1:
        Tweens::RotateLocal(owner, t, Vec3(0, 360, 0), 2, RotateMode::kFull).SetLoops(-1);
        break;
      case 2:
        Tweens::Scale(owner, t, Vec3(2), 0.8f).SetLoops(-1, LoopKind::kYoyo).SetUnscaled();
        break;
      default: {
        float& v = values[i];
        Tweens::To<float>(
            owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, LoopKind::kIncremental);
      }
    }
  }
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // starts and first steps done

  long long before = AllocationCount();
  for (auto _ : state) engine.Step(kFrame);
  state.counters["allocations/frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["tweens"] = Tweens::activeCount();
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);

/// A prototype of 200 objects in ten branches, with references that point
/// inside it, as a loaded template holds one.
SceneObject& BuildPrototype(Runtime& runtime) {
  Scene& scene = runtime.CreatePrototypeScene("Bench/Prop");
  SceneObject& root = SceneObject::Create("Root", nullptr, &scene);
  root.AddComponent<Ticker>();
  int made = 1;
  while (made < kTemplateObjects) {
    SceneObject& branch = SceneObject::Create("Branch" + std::to_string(made), &root);
    ++made;
    for (int leaf = 0; leaf < 18 && made < kTemplateObjects; ++leaf, ++made) {
      SceneObject& part = SceneObject::Create("Part" + std::to_string(leaf), &branch);
      part.transform().SetLocalPosition(Vec3(leaf, 0, made));
      Prop& prop = part.AddComponent<Prop>();
      prop.anchor = &branch.transform();
      prop.mass = static_cast<float>(leaf);
      prop.label = "part of a bench prop";
      prop.marks = {Vec3(1), Vec3(2), Vec3(3)};
      if (leaf % 6 == 0) part.AddComponent<Spline>().SetLocalPoints({Vec3(0), Vec3(0, 0, 5)});
    }
  }
  return root;
}

// Copying a 200-object template into the scene, hooks included.
void CopyTemplate(benchmark::State& state) {
  Engine engine(Engine::Options{});
  RegisterBenchTypes(engine);
  SceneObject& prototype = BuildPrototype(engine.runtime());
  long long allocations = 0;
  for (auto _ : state) {
    long long before = AllocationCount();
    SceneObject& copy = Instantiate(prototype);
    allocations += AllocationCount() - before;
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["allocations/copy"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(CopyTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tipper
