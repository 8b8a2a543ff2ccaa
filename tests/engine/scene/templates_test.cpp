/*
 * Loads templates and scenes from fixture files and checks what is built, which problems are
 * reported and when a scene change takes effect. Components log their OnCreate calls in a shared
 * list, which the fixture empties before each test. A scene load is only requested by the call and
 * takes place during Step, so the tests step the engine between asking and looking. The last test
 * reads colour texts directly, without files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

// One entry for each OnCreate call, in call order, as label@path. Templates create the components
// themselves, so a test has no earlier chance to hand them a list of its own.
std::vector<std::string> created;

class Probe : public Component {
 public:
  static void Describe(Type<Probe>& type) {
    type.Field("label", &Probe::label)
        .Field("power", &Probe::power)
        .Field("colour", &Probe::colour)
        .Field("link", &Probe::link);
  }
  // Reads both the label and the path, so an entry comes out wrong if OnCreate runs before the
  // fields are set or before the object is under its parent.
  void OnCreate() override { created.push_back(label + "@" + object().Path()); }

  std::string label;
  int power = 1;
  Color colour;
  Ref<SceneObject> link;
};

std::filesystem::path Fixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "engine";
}

class TemplatesTest : public testing::Test {
 protected:
  TemplatesTest() : engine({.assetRoots = {Fixtures()}}) {
    // Has to come before a template is instantiated: a component type the registry does not know
    // is reported as a problem, as "Unheard" is below.
    engine.runtime().types().Register<Probe>("Probe");
    created.clear();
  }
  Engine engine;
};

TEST_F(TemplatesTest, NestedTemplatesWithOverridesAndMergedChildren) {
  SceneObject* post = engine.templates().Instantiate("Props/Post");
  ASSERT_NE(post, nullptr);
  SceneObject* lamp = post->FindChild("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->transform().localPosition(), Vec3(0, 3, 0));
  EXPECT_EQ(lamp->FindChild("Bulb")->GetComponent<Probe>()->power, 7);
  EXPECT_EQ(lamp->GetComponent<Probe>()->power, 2);
  EXPECT_FALSE(lamp->FindChild("Base")->activeSelf());
  EXPECT_NE(lamp->FindChild("Extra"), nullptr);
  // Bulb, Base and Extra, and no more: an override for a child that exists must change that child,
  // not add a second one beside it.
  EXPECT_EQ(lamp->childCount(), 3u);
  // The reference resolved inside the copy, not to the prototype.
  EXPECT_EQ(post->GetComponent<Probe>()->link.get(), lamp->FindChild("Bulb"));
  EXPECT_TRUE(engine.templates().problems().empty());

  // OnCreate ran inside the call, for every object, with fields set.
  EXPECT_EQ(created,
            (std::vector<std::string>{"post@Post", "lamp@Post/Lamp", "bulb@Post/Lamp/Bulb"}));

  // A second copy comes from memory and is independent of the first.
  SceneObject* again = engine.templates().Instantiate("Props/Post");
  // Had the two copies shared the component, the first bulb would drop from 7 to 1 as well.
  again->FindChild("Lamp/Bulb")->GetComponent<Probe>()->power = 1;
  EXPECT_EQ(lamp->FindChild("Bulb")->GetComponent<Probe>()->power, 7);
}

TEST_F(TemplatesTest, BrokenTemplatesNameFileObjectAndField) {
  LogCapture log;
  SceneObject* broken = engine.templates().Instantiate("Props/Broken");
  ASSERT_NE(broken, nullptr);  // what can be built is built
  const auto& problems = engine.templates().problems();
  // Looks for part of a text anywhere in the list, so neither the order of the problems nor
  // further ones make the test fail.
  auto has = [&](std::string_view text) {
    for (const std::string& p : problems) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Props/Broken.json: Broken: Probe.link: reference \"No/Such\" leads nowhere"));
  EXPECT_TRUE(has("Props/Broken.json: Broken: Probe.colour: expected a colour"));
  EXPECT_TRUE(has("Probe.nonsense: unknown field"));
  EXPECT_TRUE(has("unknown component type \"Unheard\""));
  EXPECT_TRUE(has("Broken/Child: unknown key \"wobble\""));

  // Cleared so that front() below is about Loop and not left over from Broken.
  engine.templates().ClearProblems();
  EXPECT_NE(engine.templates().Instantiate("Props/Loop"), nullptr);
  ASSERT_FALSE(engine.templates().problems().empty());
  EXPECT_NE(engine.templates().problems().front().find("contains itself"), std::string::npos);

  // Broken and Loop still gave an object, with problems beside it; these two give null. None of
  // the four may show up as a caught error.
  EXPECT_EQ(engine.templates().Instantiate("Props/Truncated"), nullptr);
  EXPECT_EQ(engine.templates().Instantiate("Props/Missing"), nullptr);
  EXPECT_EQ(engine.runtime().caughtCount(), 0);
}

TEST_F(TemplatesTest, APlainLoadSwapsAfterTheFrame) {
  ASSERT_TRUE(engine.scenes().LoadScene("First"));
  EXPECT_EQ(FindObject("Ground"), nullptr);  // not before its caller returns
  engine.Step(1.0 / 60);
  SceneObject* ground = FindObject("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->GetComponent<Probe>()->link.get(), FindObject("Sky"));
  EXPECT_EQ(FindObject("Post/Lamp/Bulb")->transform().position(), Vec3(5, 5, 0));
  EXPECT_EQ(engine.scenes().activeSceneName(), "First");

  // Keeper is created while First is the active scene and would go with it like Ground, but for
  // the call that marks it.
  SceneObject& keeper = SceneObject::Create("Keeper");
  KeepAcrossLoads(keeper);
  engine.scenes().LoadScene(1);
  engine.Step(1.0 / 60);
  EXPECT_EQ(FindObject("Ground"), nullptr);
  EXPECT_NE(FindObject("Only"), nullptr);
  EXPECT_NE(FindObject("Keeper"), nullptr);
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
}

TEST_F(TemplatesTest, ANewSceneMeetsThePhysicsStepsAtTheSameMoment) {
  // However many frames ran before, the steps restart with the scene: its
  // first frames take the same number of steps.
  std::vector<std::vector<int>> stepsAfterLoad;
  // Different numbers of frames leave the physics clock at different points within a step, which
  // would shift the pattern if the load did not reset it.
  for (int framesBefore : {1, 2, 4}) {
    for (int i = 0; i < framesBefore; ++i) engine.Step(1.0 / 30);
    engine.scenes().LoadScene("First");
    // The swap happens in this frame, so counting starts with the next one.
    engine.Step(1.0 / 30);
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i) {
      double before = engine.runtime().clock().physicsTime();
      engine.Step(1.0 / 30);
      // The quotient can come out a hair below a whole number, and a plain cast would then lose a
      // step.
      steps.push_back(static_cast<int>(
          std::lround((engine.runtime().clock().physicsTime() - before) / Clock::kPhysicsStep)));
    }
    stepsAfterLoad.push_back(steps);
  }
  // A frame holds about 1.67 steps. Counted from zero, the running totals are 1, 3, 5, 6, 8 and
  // 10, which gives these differences.
  EXPECT_EQ(stepsAfterLoad[0], (std::vector<int>{1, 2, 2, 1, 2, 2}));
  EXPECT_EQ(stepsAfterLoad[1], stepsAfterLoad[0]);
  EXPECT_EQ(stepsAfterLoad[2], stepsAfterLoad[0]);
}

TEST_F(TemplatesTest, AHeldLoadReportsAtLeastPointNineAndWaits) {
  auto load = engine.scenes().LoadSceneAsync("Second");
  load->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
  // The type matters: a float 0.9f is about 0.89999998 and would fail against the double 0.9.
  EXPECT_GE(load->progress(), 0.9);  // a double literal, as callers write it
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(FindObject("Only"), nullptr);
  load->allowSceneActivation = true;
  engine.Step(1.0 / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(FindObject("Only"), nullptr);
}

TEST_F(TemplatesTest, ColourTextsReadOrComplain) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Six digits give full alpha; in the eight-digit text, 80 is 128 of 255. The refused texts have
  // letters that are not hex, five digits, no leading hash, or a bad pair at the end after six
  // good digits.
  const Case cases[] = {
      {"#ff0000", true, {1, 0, 0, 1}}, {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
      {"#zzzzzz", false, {}},          {"#12345", false, {}},
      {"ff00000", false, {}},          {"#ff0000zz", false, {}},
  };
  for (const Case& c : cases) {
    Color value;
    // A new context for each case, so that an error from one text does not count against the next.
    ReadContext context("colours.json");
    KindOf<Color>().Read(Json(c.text), &value, context);
    EXPECT_EQ(context.errors().empty(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace tipper
