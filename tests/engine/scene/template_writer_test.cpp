/*
 * Writes object trees as template JSON, builds objects from that JSON and writes them again,
 * expecting the same text. Reading goes through the engine's own template builder, so writer and
 * reader are held to one format. The cases cover values left out because they are defaults,
 * references written as paths, rotations written as angles, and copies made directly by
 * Instantiate.
 */
#include "engine/scene/template_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"

namespace tipper {
namespace {

// Holds a field for each kind of value the tests write. The initial values matter: a field that
// still equals its own is left out of the JSON, so changing one here changes the expected text.
class Gadget : public Component {
 public:
  static void Describe(Type<Gadget>& type) {
    type.Field("label", &Gadget::label)
        .Field("power", &Gadget::power)
        .Field("ratio", &Gadget::ratio)
        .Field("tint", &Gadget::tint)
        .Field("turn", &Gadget::turn)
        .Field("names", &Gadget::names)
        .Field("link", &Gadget::link)
        .Field("partner", &Gadget::partner)
        .Field("pressed", &Gadget::pressed)
        .Operation("Ping", &Gadget::Ping);
  }
  void Ping() {}

  std::string label;
  int power = 1;
  float ratio = 0.5f;
  Color tint = Color::White();
  // The scalar part comes first, so this is the identity rotation.
  Quat turn{1, 0, 0, 0};
  std::vector<std::string> names;
  Ref<SceneObject> link;
  Ref<Gadget> partner;
  Event<> pressed;
};

class TemplateWriterTest : public testing::Test {
 protected:
  // No asset roots are given: the trees come from code and from JSON in memory.
  TemplateWriterTest() : engine({.playing = false}) {
    engine.runtime().types().Register<Gadget>("Gadget");
  }

  // Builds a root object from the JSON. References are resolved only once the whole tree stands,
  // because a path may lead to an object built later, as "../Spare" does from Arm.
  SceneObject& Read(const Json& node) {
    ReadContext context("test");
    SceneObject& object = engine.templates().BuildNode(node, nullptr, nullptr, context);
    context.ResolveReferences();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(context.errors().empty()) << context.errors().front();
    return object;
  }

  Engine engine;
};

TEST_F(TemplateWriterTest, WritesOnlyWhatDiffersAndReadsBackTheSame) {
  SceneObject& crane = SceneObject::Create("Crane");
  crane.SetTag("Player");
  crane.SetLayer(8);
  crane.transform().SetLocalPosition({1.5f, 0, -2});
  crane.transform().SetLocalEulerAngles({10, 45, 0});
  SceneObject& arm = SceneObject::Create("Arm", &crane);
  arm.transform().SetLocalScale({1, 2, 1});
  SceneObject& hook = SceneObject::Create("Hook", &arm);
  SceneObject& spare = SceneObject::Create("Spare", &crane);
  spare.SetActive(false);

  auto& main = crane.AddComponent<Gadget>();
  main.label = "crane";
  main.link = &hook;
  // As a float this is really 0.100000001..., yet the writer must give the short 0.1.
  main.ratio = 0.1f;
  // A second component of the same type on one object; the writer tells it apart as "Gadget#2".
  auto& second = crane.AddComponent<Gadget>();
  second.power = 3;
  second.SetEnabled(false);
  auto& armGadget = arm.AddComponent<Gadget>();
  armGadget.partner = &main;
  armGadget.turn = Maths::Euler(0, 90, 0);
  armGadget.names = {"a", "b"};
  armGadget.tint = Color(1, 0, 0, 1);
  armGadget.pressed.wired().push_back({.target = &spare, .member = "Ping"});

  Json written = WriteTemplate(crane);
  // Paths start from the object that holds the reference: Crane reaches the hook as "Arm/Hook",
  // while Arm reaches Crane as ".." and its sibling as "../Spare". Hook differs from a new object
  // in its name alone, so nothing else is written for it.
  std::optional<Json> expected = Json::Parse(R"({
    "name": "Crane", "tag": "Player", "layer": 8,
    "position": [1.5, 0, -2], "rotation": [10, 45, 0],
    "components": {
      "Gadget": {"label": "crane", "ratio": 0.1, "link": "Arm/Hook"},
      "Gadget#2": {"power": 3, "enabled": false}
    },
    "children": [
      {"name": "Arm", "scale": [1, 2, 1],
       "components": {"Gadget": {"tint": [1, 0, 0, 1], "turn": [0, 90, 0], "names": ["a", "b"],
                                 "partner": "..", "pressed": [{"target": "../Spare", "call": "Ping"}]}},
       "children": [{"name": "Hook"}]},
      {"name": "Spare", "active": false}
    ]})");
  ASSERT_TRUE(expected);
  // The expected text is parsed and dumped again, so its spacing and line breaks above do not
  // matter.
  EXPECT_EQ(written.Dump(2), expected->Dump(2));

  SceneObject& copy = Read(written);
  EXPECT_EQ(WriteTemplate(copy).Dump(), written.Dump());
  // The references lead inside the copy.
  Gadget* copied = copy.GetComponent<Gadget>();
  EXPECT_EQ(copied->link.get(), copy.FindChild("Arm/Hook"));
  EXPECT_EQ(copy.FindChild("Arm")->GetComponent<Gadget>()->partner.get(), copied);
  EXPECT_FALSE(copy.GetComponents<Gadget>()[1]->enabled());
}

TEST_F(TemplateWriterTest, AnyRotationSurvivesASecondSave) {
  // Whatever a first save makes of a rotation, saving what it loads writes the same.
  SceneObject& root = SceneObject::Create("Root");
  // The fixed seed makes a failure repeatable.
  Random random(7);
  constexpr int kObjects = 500;
  for (int i = 0; i < kObjects; ++i) {
    SceneObject& child = SceneObject::Create("Child", &root);
    child.transform().SetLocalRotation(
        glm::normalize(Quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                            random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f))));
    // The numbers range from around a thousand down to 1e-7, so the text form is tried on large
    // and small values together.
    child.transform().SetLocalPosition({random.Range(-1e3f, 1e3f), random.Value(), 1e-7f});
  }
  // A rotation is written as three angles in degrees, and turning a quaternion into angles and
  // back can change its last bits. That is why the two saves are compared with each other and not
  // with the random originals.
  Json first = WriteTemplate(root);
  EXPECT_EQ(WriteTemplate(Read(first)).Dump(), first.Dump());
}

TEST_F(TemplateWriterTest, ACopyKeepsItsLocalPoseExactlyUnderAnyParent) {
  SceneObject& original = SceneObject::Create("Original");
  original.transform().SetLocalPosition({0.3f, -1.7f, 12.25f});
  original.transform().SetLocalEulerAngles({33.3f, 271.1f, 5.5f});
  original.transform().SetLocalScale({1, 0.5f, 2});
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().SetLocalEulerAngles({10, 20, 30});
  parent.transform().SetLocalScale({3, 3, 3});

  SceneObject& copy = Instantiate(original, &parent);
  // Compared exactly, without a tolerance. A copy that worked out its local pose from a world
  // pose, through the parent's turn and its scale of 3, would pick up rounding errors.
  EXPECT_EQ(copy.transform().localPosition(), original.transform().localPosition());
  EXPECT_EQ(copy.transform().localRotation(), original.transform().localRotation());
  EXPECT_EQ(copy.transform().localScale(), original.transform().localScale());
  EXPECT_EQ(WriteTemplate(copy).Dump(), WriteTemplate(original).Dump());
}

}  // namespace
}  // namespace tipper
