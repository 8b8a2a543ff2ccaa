/*
 * Starts 500 tweens of mixed kinds, lets them run for three frames and then expects 120 more
 * frames to allocate nothing. Creating the tweens may allocate, so the counter is read only after
 * that. Endless loops and very long delays keep all of them active, so the count of running tweens
 * is the same at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "support/counting_new.h"

namespace tipper {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRunning = 500;

TEST(FrameAllocationTest, AFrameOf500RunningTweensAllocatesNothing) {
  Engine engine(Engine::Options{});
  InstallTweens(engine);
  SceneObject& owner = SceneObject::Create("Owner");
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(&SceneObject::Create("Box"));
  // The tweens below keep references to the elements, so both vectors get their full size here and
  // must not grow afterwards.
  std::vector<float> values(100);
  std::vector<Color> colours(50);

  // Every kind: transform moves, rotations, float and colour properties,
  // looping sequences and delayed calls still waiting.
  int made = 0;
  for (SceneObject* o : objects) {
    Transform& t = o->transform();
    Tweens::MoveLocal(owner, t, Vec3(1, 2, 3), 1).SetLoops(-1, LoopKind::kYoyo);
    Tweens::Scale(owner, t, Vec3(2), 0.7f).SetLoops(-1, LoopKind::kRestart);
    Tweens::RotateLocal(owner, t, Vec3(0, 0, 360), 2, RotateMode::kFull).SetLoops(-1);
    made += 3;
  }
  for (float& v : values) {
    Tweens::To<float>(
        owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
        .SetLoops(-1, LoopKind::kIncremental)
        .OnUpdate([] {});
    ++made;
  }
  for (Color& c : colours) {
    Tweens::To<Color>(
        owner, [&c] { return c; }, [&c](Color x) { c = x; }, Color::White(), 0.3f)
        .SetLoops(-1, LoopKind::kYoyo)
        .SetUnscaled();
    ++made;
  }
  for (int i = 0; i < 10; ++i) {
    Transform& t = objects[i]->transform();
    Sequence s = Tweens::NewSequence(owner);
    s.Append(Tweens::MoveLocal(owner, t, Vec3(0, 1, 0), 0.2f))
        .AppendCallback([] {})
        .Append(Tweens::Scale(owner, t, Vec3(1), 0.2f))
        .SetLoops(-1, LoopKind::kYoyo);
    // Three for each sequence: itself and the two tweens in it. The callback does not count as
    // active.
    made += 3;
  }
  // So far 300 + 100 + 50 + 30 = 480, which leaves 20 delayed calls; at 1000 seconds none of them
  // comes due during the test.
  while (made < kRunning) {
    Tweens::DelayedCall(owner, 1000, [] {});
    ++made;
  }
  ASSERT_EQ(Tweens::activeCount(), kRunning);

  for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // everything has started
  long long before = AllocationCount();
  // Two seconds of frames, long enough for the 0.5 second tweens to start new loops while being
  // measured.
  for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(Tweens::activeCount(), kRunning);
}

}  // namespace
}  // namespace tipper
