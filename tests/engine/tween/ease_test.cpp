/*
 * Checks the easing functions from four sides: their names and numbers, their values at chosen
 * times, how the in, out and in-out forms relate, and reading and writing an ease as a field. Time
 * runs from 0 to 1 and the value goes from start to end over it, though some eases leave that
 * range on the way. The symmetry test compares the functions with each other, so it covers forms
 * for which the value table has no entry.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/type.h"

namespace tipper {
namespace {

constexpr float kNear = 1e-5f;

TEST(EaseTest, TheTableHoldsEveryEaseByNameInItsFixedOrder) {
  // The index in this list must equal the number of the enum value. A name inserted anywhere but
  // at the end would shift the numbers of all that follow.
  const char* const names[] = {
      "immediate",     "linear",          "spring",           "easeInQuad",     "easeOutQuad",
      "easeInOutQuad", "easeInCubic",     "easeOutCubic",     "easeInOutCubic", "easeInQuart",
      "easeOutQuart",  "easeInOutQuart",  "easeInQuint",      "easeOutQuint",   "easeInOutQuint",
      "easeInSine",    "easeOutSine",     "easeInOutSine",    "easeInExpo",     "easeOutExpo",
      "easeInOutExpo", "easeInCirc",      "easeOutCirc",      "easeInOutCirc",  "easeInBounce",
      "easeOutBounce", "easeInOutBounce", "easeInBack",       "easeOutBack",    "easeInOutBack",
      "easeInElastic", "easeOutElastic",  "easeInOutElastic",
  };
  ASSERT_EQ(EaseTable().size(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) {
    std::optional<Ease> found = FindEase(names[i]);
    ASSERT_TRUE(found) << names[i];
    EXPECT_EQ(static_cast<size_t>(*found), i) << names[i];
    EXPECT_STREQ(EaseName(*found), names[i]);
  }
  // Names are matched with their case: the table has easeOutQuad, with a small e.
  EXPECT_FALSE(FindEase("EaseOutQuad"));
  EXPECT_FALSE(FindEase(""));
}

TEST(EaseTest, ValuesFollowTheirEquations) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Some values worked out: kInOutQuad at 0.25 is 2 * 0.0625 = 0.125, and kInCirc at 0.6 is 1 -
  // sqrt(1 - 0.36) = 0.2. kOutBounce is made of four arcs that meet at 1, 2 and 2.5 over 2.75, so
  // the times 0.2, 0.5, 0.8 and 0.95 try each arc once.
  const Case cases[] = {
      {Ease::kImmediate, 0, 1},
      {Ease::kLinear, 0.3f, 0.3f},
      {Ease::kLinear, 1.5f, 1},  // linear clamps
      {Ease::kLinear, -0.5f, 0},
      {Ease::kInQuad, 1.5f, 2.25f},  // the others do not
      {Ease::kSpring, 0, 0},
      {Ease::kSpring, 0.5f, 1.0510068f},
      {Ease::kSpring, 1, 1},
      {Ease::kSpring, 2, 1},
      {Ease::kOutQuad, 0.5f, 0.75f},
      {Ease::kInOutQuad, 0.25f, 0.125f},
      {Ease::kInCubic, 0.5f, 0.125f},
      {Ease::kOutQuart, 0.5f, 0.9375f},
      {Ease::kInQuint, 0.5f, 0.03125f},
      {Ease::kInSine, 0.5f, 1 - std::cos(Maths::kPi / 4)},
      {Ease::kInExpo, 0, 1.0f / 1024},  // the plain equation, no special case
      {Ease::kInExpo, 0.5f, 1.0f / 32},
      {Ease::kOutExpo, 1, 1 - 1.0f / 1024},
      {Ease::kInOutExpo, 0.25f, 1.0f / 64},
      {Ease::kInCirc, 0.6f, 0.2f},
      {Ease::kOutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::kOutBounce, 0.5f, 0.765625f},
      {Ease::kOutBounce, 0.8f, 7.5625f * std::pow(0.8f - 2.25f / 2.75f, 2.0f) + 0.9375f},
      {Ease::kOutBounce, 0.95f, 7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.0f) + 0.984375f},
      {Ease::kInBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::kInOutBack, 0.25f, 0.5f * 0.25f * ((2.5949095f + 1) * 0.5f - 2.5949095f)},
      {Ease::kInElastic, 0, 0},  // the elastic ones land exactly on their ends
      {Ease::kInElastic, 1, 1},
      {Ease::kOutElastic, 0.5f,
       1 + std::exp2(-5.0f) * std::sin((0.5f - 0.075f) * 2 * Maths::kPi / 0.3f)},
      {Ease::kInOutElastic, 0.5f, 0.5f},
  };
  // Two more from the table: kInBack at 0.5 is about -0.088, because it first pulls back below its
  // start. kOutElastic at 0.5 is 1 + 1/32 * 0.5 = 1.015625, just past its end, as the sine there
  // is that of 150 degrees.
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, kNear) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, OutIsInTurnedAroundAndInOutIsSymmetric) {
  // Immediate, linear and spring have no in and out forms and are absent here. The other thirty
  // eases are all covered, as ten pairs and ten in-outs.
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::kInQuad, Ease::kOutQuad},   {Ease::kInCubic, Ease::kOutCubic},
      {Ease::kInQuart, Ease::kOutQuart}, {Ease::kInQuint, Ease::kOutQuint},
      {Ease::kInSine, Ease::kOutSine},   {Ease::kInExpo, Ease::kOutExpo},
      {Ease::kInCirc, Ease::kOutCirc},   {Ease::kInBounce, Ease::kOutBounce},
      {Ease::kInBack, Ease::kOutBack},   {Ease::kInElastic, Ease::kOutElastic},
  };
  const Ease inOut[] = {Ease::kInOutQuad, Ease::kInOutCubic,  Ease::kInOutQuart, Ease::kInOutQuint,
                        Ease::kInOutSine, Ease::kInOutExpo,   Ease::kInOutCirc,  Ease::kInOutBounce,
                        Ease::kInOutBack, Ease::kInOutElastic};
  for (int step = 0; step <= 20; ++step) {
    float t = step / 20.0f;
    for (auto [in, out] : pairs) {
      // For example, kOutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), kNear) << EaseName(out) << " " << t;
    }
    for (Ease ease : inOut) {
      // At t = 0.5 both terms are the same call, so this also demands that every in-out is at 0.5
      // halfway.
      EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1 - t), 1, kNear)
          << EaseName(ease) << " " << t;
    }
  }
}

TEST(EaseTest, AnEaseFieldReadsAndWritesByName) {
  const FieldKind& kind = KindOf<Ease>();
  // Starts from a value other than the one read, so that a Read which did nothing would be
  // noticed.
  Ease ease = Ease::kLinear;
  ReadContext context;
  kind.Read(Json("easeOutBack"), &ease, context);
  EXPECT_EQ(ease, Ease::kOutBack);
  WriteContext write;
  EXPECT_EQ(kind.Write(&ease, write), Json("easeOutBack"));
  kind.Read(Json("wobbly"), &ease, context);
  // The context is the one used for the good read, so a count of one also shows that the good read
  // added no error. The unknown name leaves the ease as it was.
  EXPECT_EQ(context.errors().size(), 1u);
  EXPECT_EQ(ease, Ease::kOutBack);
  // A number out of range eases linearly rather than reading past the table.
  EXPECT_EQ(EaseValue(static_cast<Ease>(200), 0.25f), 0.25f);
}

}  // namespace
}  // namespace tipper
