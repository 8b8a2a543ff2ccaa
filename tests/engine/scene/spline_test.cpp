/*
 * Checks that a path through given points is measured, and walked by distance or by fraction of
 * its length. Points are stored in the object's own space while positions and tangents come back
 * in world space, so some tests move the object or its parent as well as the points. The cases go
 * from straight lines, whose answers are known exactly, through bends and an arc to lists with too
 * few or repeated points.
 */
#include "engine/scene/spline.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_types.h"

namespace tipper {
namespace {

constexpr float kNear = 1e-3f;  ///< metres

class SplineTest : public testing::Test {
 protected:
  SplineTest() { RegisterSceneTypes(runtime.types()); }

  // With no parent and an untouched transform, local points and world positions are the same
  // numbers.
  Spline& Make(std::vector<Vec3> points, SceneObject* parent = nullptr) {
    Spline& spline = SceneObject::Create("Path", parent).AddComponent<Spline>();
    spline.SetLocalPoints(std::move(points));
    return spline;
  }

  Runtime runtime;
};

float Gap(Vec3 a, Vec3 b) { return glm::distance(a, b); }

TEST_F(SplineTest, AStraightPathIsMeasuredAndWalkedExactly) {
  Spline& spline = Make({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(spline.length(), 10, kNear);
  struct Case {
    float distance;
    Vec3 expected;
  };
  // Distances off the path are held to its ends: -3 gives the first point, and 25 on a path of
  // length 10 gives the last. The tangent is still checked there and keeps the direction of the
  // line.
  const Case cases[] = {
      {0, {0, 0, 0}}, {2.5f, {2.5f, 0, 0}}, {7, {7, 0, 0}}, {-3, {0, 0, 0}}, {25, {10, 0, 0}}};
  for (const Case& c : cases) {
    EXPECT_LT(Gap(spline.PositionAtDistance(c.distance), c.expected), kNear) << c.distance;
    EXPECT_LT(Gap(spline.TangentAtDistance(c.distance), Vec3(1, 0, 0)), kNear) << c.distance;
  }
  // A quarter of length 10 is 2.5. A fraction of 3 is held to the end, like a distance that is too
  // long.
  EXPECT_LT(Gap(spline.PositionAtFraction(0.25f), {2.5f, 0, 0}), kNear);
  EXPECT_LT(Gap(spline.PositionAtFraction(3), {10, 0, 0}), kNear);
}

TEST_F(SplineTest, ABentPathPassesThroughItsPointsAtEvenSpeed) {
  const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 4}, {8, 0, 0}, {9, 2, -6}};
  Spline& spline = Make(points);
  float length = spline.length();
  const int steps = 2000;
  float step = length / steps;
  for (const Vec3& p : points) {
    // Searches 2001 evenly spaced samples for the one closest to the point. A sample seldom falls
    // on the point itself, so the bound is two steps and not zero.
    float nearest = 1e9f;
    for (int i = 0; i <= steps; ++i) {
      nearest = std::min(nearest, Gap(spline.PositionAtDistance(i * step), p));
    }
    EXPECT_LT(nearest, 2 * step);
  }
  // Even speed means that equal distances give equal gaps, also across the bends. The stride of 37
  // picks 55 pairs along the path, and i + 1 never exceeds steps, so no pair is cut short by the
  // clamp at the end.
  for (int i = 0; i < steps; i += 37) {
    Vec3 a = spline.PositionAtDistance(i * step);
    Vec3 b = spline.PositionAtDistance((i + 1) * step);
    EXPECT_NEAR(Gap(a, b), step, step * 0.02f) << "at " << i * step;
    // The tangent is the direction of travel.
    EXPECT_GT(glm::dot(spline.TangentAtDistance(i * step), Maths::Normalize(b - a)), 0.999f);
  }
}

TEST_F(SplineTest, AnArcMeasuresAsItsCircle) {
  const float radius = 10;
  std::vector<Vec3> points;
  for (int degrees = 0; degrees <= 90; degrees += 10) {
    float a = degrees * Maths::kDegToRad;
    points.emplace_back(radius * std::cos(a), 0, radius * std::sin(a));
  }
  Spline& spline = Make(points);
  // The quarter circle is 15.708 long and the tolerance 0.031. Straight chords between the ten
  // points would add up to 15.688 and pass too, so the length alone does not show that the path is
  // curved.
  EXPECT_NEAR(spline.length(), radius * Maths::kPi / 2, radius * Maths::kPi / 2 * 0.002f);
  Vec3 middle = spline.PositionAtFraction(0.5f);
  // This tells the curve from chords: the middle is at 45 degrees, between the points at 40 and
  // 50, where a chord would be only 9.962 from the centre.
  EXPECT_NEAR(glm::length(middle), radius, 0.01f);
  EXPECT_NEAR(middle.x, middle.z, 0.01f);
}

TEST_F(SplineTest, PointsLiveInTheObjectsSpaceAndTheEndsCanBeMoved) {
  SceneObject& parent = SceneObject::Create("Site");
  parent.transform().SetLocalPosition({100, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
  Spline& spline = Make({{0, 0, 0}, {0, 0, 10}}, &parent);
  // The local end (0, 0, 10) turns to (10, 0, 0), and the parent's 100 is added.
  EXPECT_LT(Gap(spline.PositionAtDistance(10), {110, 0, 0}), kNear);
  EXPECT_LT(Gap(spline.TangentAtDistance(5), {1, 0, 0}), kNear);

  parent.transform().SetLocalPosition({0, 0, 0});  // the curve follows its object
  EXPECT_LT(Gap(spline.lastPoint(), {10, 0, 0}), kNear);
  EXPECT_LT(Gap(spline.PositionAtDistance(10), {10, 0, 0}), kNear);

  // The ends are given in world space and stored in local space: under the turn, world (-5, 0, 0)
  // becomes local (0, 0, -5). With the other end at 20 the length grows from 10 to 25.
  spline.SetFirstPoint({-5, 0, 0});
  spline.SetLastPoint({20, 0, 0});
  EXPECT_LT(Gap(spline.firstPoint(), {-5, 0, 0}), kNear);
  EXPECT_LT(Gap(spline.localPoints()[0], {0, 0, -5}), kNear);
  spline.Refresh();
  EXPECT_NEAR(spline.length(), 25, kNear);
  EXPECT_THROW(spline.point(2), std::out_of_range);
}

TEST_F(SplineTest, PointsAreAuthoredAsAField) {
  Spline& spline = Make({});
  const FieldInfo* field = runtime.types().Find("Spline")->FindField("points");
  ASSERT_TRUE(field);
  ReadContext context;
  field->Read(static_cast<Component*>(&spline), *Json::Parse("[[0, 0, 0], [0, 0, 4]]"), context);
  EXPECT_TRUE(context.errors().empty());
  EXPECT_NEAR(spline.length(), 4, kNear);
  // Written again behind the spline's back: it notices.
  field->Read(static_cast<Component*>(&spline), *Json::Parse("[[0, 0, 0], [0, 3, 0]]"), context);
  // A length remembered from the first read would still be 4.
  EXPECT_NEAR(spline.length(), 3, kNear);
}

TEST_F(SplineTest, TooFewPointsMakeAPathOfNoLength) {
  Spline& none = Make({});
  none.transform().SetLocalPosition({1, 2, 3});
  // Without points the position is the object's own, the tangent is a zero vector rather than some
  // direction, and there is no last point to set.
  EXPECT_EQ(none.length(), 0);
  EXPECT_EQ(none.PositionAtDistance(4), Vec3(1, 2, 3));
  EXPECT_EQ(none.TangentAtDistance(4), Vec3(0));
  EXPECT_THROW(none.SetLastPoint({0, 0, 0}), std::out_of_range);

  Spline& one = Make({{5, 0, 0}, {5, 0, 0}});  // a repeated point is one point
  EXPECT_EQ(one.length(), 0);
  EXPECT_LT(Gap(one.PositionAtFraction(0.5f), {5, 0, 0}), kNear);

  Spline& repeated = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}});
  EXPECT_NEAR(repeated.length(), 5, kNear);
}

}  // namespace
}  // namespace tipper
