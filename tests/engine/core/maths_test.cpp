#include <gtest/gtest.h>

#include "engine/core/maths.h"

namespace tipper {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kTolerance);
  EXPECT_NEAR(a.y, b.y, kTolerance);
  EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST(MathsTest, YawTurnsForwardToRightAndPitchDipsTheNose) {
  ExpectNear(Maths::Euler(0, 90, 0) * Maths::kForward, Maths::kRight);
  ExpectNear(Maths::Euler(90, 0, 0) * Maths::kForward, -Maths::kUp);
  // Roll first, then pitch, then yaw: a rolled, pitched and yawed nose points
  // where the yaw and pitch alone put it.
  ExpectNear(Maths::Euler(30, 45, 60) * Maths::kForward, Maths::Euler(30, 45, 0) * Maths::kForward);
}

TEST(MathsTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 given, read;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},   {{45, 180, 90}, {45, 180, 90}},
  };
  for (const Case& c : cases) {
    Vec3 read = Maths::ToEuler(Maths::Euler(c.given));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
    }
    ExpectNear(read, c.read);
  }
}

TEST(MathsTest, InterpolationClampsAndZeroVectorsAreTolerated) {
  EXPECT_EQ(Maths::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Maths::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Maths::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Maths::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
  EXPECT_EQ(Maths::Normalize(Vec3(0)), Vec3(0));
  EXPECT_EQ(Maths::Angle(Vec3(0), Maths::kUp), 0.0f);
  Quat look = Maths::LookRotation(Vec3(0));
  EXPECT_EQ(look, Quat(1, 0, 0, 0));
  // Straight up still gives a rotation whose forward is up.
  ExpectNear(Maths::LookRotation(Maths::kUp) * Maths::kForward, Maths::kUp);
  EXPECT_EQ(Maths::SafeDivide(1.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace tipper
