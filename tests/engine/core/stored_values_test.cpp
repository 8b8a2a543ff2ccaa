/*
 * Pins down the stored form of numbers: floats must come out as short text that parses back to the
 * same float, and rotations as rounded degrees from 0 up to 360.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/json.h"
#include "engine/core/maths.h"
#include "engine/core/random.h"

namespace tipper {
namespace {

TEST(StoredValuesTest, FloatsAreWrittenShortAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"}, {-2.25f, "-2.25"}, {1.0f / 3, "0.33333334"},  {1e-7f, "1e-07"},
      {2.0f, "2"},   {-0.0f, "0"},      {16777216.0f, "16777216"}, {1e10f, "10000000000.0"}};
  for (const Case& c : cases) EXPECT_EQ(Json(c.value).Dump(), c.text);

  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    // The power of ten spreads the values over many magnitudes, and the exact comparison below
    // allows no error in the last bit.
    float value =
        random.Range(-1e6f, 1e6f) * std::pow(10.0f, static_cast<float>(random.Range(-12, 4)));
    float back = static_cast<float>(Json::Parse(Json(value).Dump())->AsNumber());
    ASSERT_EQ(back, value);
  }
}

TEST(StoredValuesTest, StoredRotationsAreRoundAndStable) {
  struct Case {
    Vec3 degrees;
    Vec3 stored;
  };
  const Case cases[] = {
      {{10, 45, 0}, {10, 45, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{359.9999f, 0, 0}, {0, 0, 0}},
      {{30.1234f, 200.5f, 12.0004f}, {30.123f, 200.5f, 12}},
  };
  for (const Case& c : cases) {
    Vec3 stored = Maths::ToStoredEuler(glm::normalize(Maths::Euler(c.degrees)));
    EXPECT_EQ(stored, c.stored);
    // Negative zero equals zero in the check above, so its sign is looked at separately.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::signbit(stored[i]));
  }
}

}  // namespace
}  // namespace tipper
