/*
 * Checks curves and gradients against values worked out by hand, then that both can be read from
 * JSON and written back as the same JSON. The evaluation tests run tables of cases. The field
 * tests go through KindOf, with a ReadContext that gathers errors for the test to inspect.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/component.h"

namespace tipper {
namespace {

constexpr float kNear = 1e-5f;

TEST(AnimationCurveTest, EvaluatesBetweenItsKeysAndStaysLevelOutsideThem) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A key is time, value, in tangent, out tangent. The smooth step at 0.25 is 3t^2 - 2t^3 = 0.1875
  // - 0.03125 = 0.15625. In the steep start, the out tangent 4 adds 4 * (t^3 - 2t^2 + t) = 0.5 at
  // t = 0.5 to the plain 0.5, which makes 1.
  const Case cases[] = {
      {"empty", {}, 0.5f, 0},
      {"one key", {{2, 7, 1, 1}}, -10, 7},
      {"line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
      {"before the keys", AnimationCurve::Linear(1, 3, 2, 5), 0, 3},
      {"after the keys", AnimationCurve::Linear(1, 3, 2, 5), 9, 5},
      {"smooth step at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"smooth step half way", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"keys out of order", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
      {"a steep start overshoots", {{0, 0, 0, 4}, {1, 1, 0, 0}}, 0.5f, 1.0f},
      {"a stepped key holds", {{0, 2, 0, inf}, {1, 6, 0, 0}}, 0.9f, 2},
      {"three keys, second span", {{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}}, 2, 5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, kNear) << c.name;
  }
}

TEST(AnimationCurveTest, IsAuthoredAsAFieldAndWrittenBackWithoutDefaults) {
  std::optional<Json> data =
      Json::Parse(R"({"keys": [{"value": 1}, {"time": 2, "value": 3, "inTangent": 0.5}]})");
  ASSERT_TRUE(data);
  AnimationCurve curve;
  ReadContext context("curve.json");
  KindOf<AnimationCurve>().Read(*data, &curve, context);
  EXPECT_TRUE(context.errors().empty());
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[1], (Keyframe{2, 3, 0.5f, 0}));

  WriteContext write;
  // This equality needs defaults to be left out: the first key gave no time and neither gave an
  // out tangent, so writing those would add members that the input lacks.
  EXPECT_EQ(KindOf<AnimationCurve>().Write(&curve, write), *data);

  // A misspelt member has to be reported, with the name given to the context. The context is
  // reused, so the count of 1 also relies on the first read having left no errors.
  KindOf<AnimationCurve>().Read(*Json::Parse(R"({"keys": [{"tme": 1}]})"), &curve, context);
  ASSERT_EQ(context.errors().size(), 1u);
  EXPECT_NE(context.errors()[0].find("curve.json"), std::string::npos);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient gradient;
  gradient.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 0.5f}};
  gradient.alphaKeys = {{0, 0}, {1, 1}};
  struct Case {
    float time;
    Color expected;
  };
  // At 0.25 the colour is half way through its span of 0 to 0.5, while alpha is only a quarter
  // through its span of 0 to 1.
  const Case cases[] = {
      {-1, {1, 0, 0, 0}},  // clamped to 0
      {0.25f, {0.5f, 0, 0.5f, 0.25f}},
      {0.75f, {0, 0, 1, 0.75f}},  // past the last colour key
      {2, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Color got = gradient.Evaluate(c.time);
    EXPECT_NEAR(got.r, c.expected.r, kNear) << c.time;
    EXPECT_NEAR(got.g, c.expected.g, kNear) << c.time;
    EXPECT_NEAR(got.b, c.expected.b, kNear) << c.time;
    EXPECT_NEAR(got.a, c.expected.a, kNear) << c.time;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  Gradient bare;
  // Removing the default keys covers empty lists, a different case from the default gradient just
  // above.
  bare.colorKeys.clear();
  bare.alphaKeys.clear();
  EXPECT_EQ(bare.Evaluate(0.3f), Color::White());
}

TEST(GradientTest, IsAuthoredAsAField) {
  std::optional<Json> data = Json::Parse(
      R"({"colorKeys": [{"color": [0, 1, 0, 1]}, {"color": [0, 0, 0, 1], "time": 1}]})");
  ASSERT_TRUE(data);
  Gradient gradient;
  ReadContext context;
  KindOf<Gradient>().Read(*data, &gradient, context);
  EXPECT_TRUE(context.errors().empty());
  // The first key has no time and so sits at 0. Green falls from 1 there to 0 at time 1, which is
  // 0.5 half way.
  EXPECT_NEAR(gradient.Evaluate(0.5f).g, 0.5f, kNear);
  EXPECT_EQ(gradient.Evaluate(0.5f).a, 1);  // the default alpha keys stay

  WriteContext write;
  // The alpha keys were never changed, so they must not appear in the output.
  EXPECT_EQ(KindOf<Gradient>().Write(&gradient, write), *data);
  Gradient plain;
  EXPECT_EQ(KindOf<Gradient>().Write(&plain, write), Json::Object());
}

}  // namespace
}  // namespace tipper
