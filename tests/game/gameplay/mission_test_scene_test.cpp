/*
 * Plays the MissionTest scene through pointer events and moved objects, then checks its weather.
 * The first test runs a whole level in which each step opens the next: close the tip, bring the
 * loader to the stone, the stone to its place and the truck to its stop. The win is read from a
 * small observer on the notification bus, and progress from the scene's own components. The other
 * tests set the weather by number or stored preference and read the effects and light that result.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/light.h"

#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/weather.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

/// Counts the wins posted on the bus.
class WinWatch : public Component {
 public:
  static void Describe(Type<WinWatch>& type) {
    type.Operation("MissionComplete", &WinWatch::MissionComplete);
  }
  void MissionComplete() { ++wins; }
  int wins = 0;
};

class MissionTestSceneTest : public testing::Test, public GameplayWorld {
 protected:
  MissionTestSceneTest() { engine().runtime().types().Register<WinWatch>("WinWatch"); }
  // The press and the release fall in separate frames at the same spot, which makes one complete
  // tap.
  void Tap() {
    input().Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {640, 400}});
    Frames(1);
    input().Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {640, 400}});
    Frames(1);
  }
  /// A top-level object of the scene, shown or not.
  SceneObject& Root(std::string_view name) {
    for (SceneObject* root : engine().runtime().activeScene()->roots()) {
      if (root->name() == name) return *root;
    }
    throw std::runtime_error("no such object");
  }
  // Sets the position outright, then allows 0.3 s for the missions to notice the object in its new
  // place. The path must name an object in the scene.
  void Teleport(const char* path, Vec3 position) {
    FindObject(path)->transform().SetPosition(position);
    RunFor(0.3);
  }
};

TEST_F(MissionTestSceneTest, TheTemplatesPlayTheTestLevelFromStartToWin) {
  LogCapture log;
  engine().scenes().LoadNow("MissionTest");
  WinWatch& watch = SceneObject::Create("Watch").AddComponent<WinWatch>();
  NotificationCenter::DefaultCenter().AddObserver(watch, "MissionComplete");
  auto& truck = *FindObject("Truck")->GetComponent<DrivableCar>();
  auto& loader = *FindObject("Loader")->GetComponent<DrivableCar>();
  auto& missions = *FindObject("Missions")->GetComponent<InGameMission>();

  RunFor(1.5);
  EXPECT_TRUE(loader.canControl);
  EXPECT_FALSE(truck.canControl);
  EXPECT_EQ(TimeManager::scale(), 0);  // the first tip holds the game
  SceneObject* card = FindObject("TipCard");
  ASSERT_TRUE(card);
  Tap();  // within its first second a tip stays
  EXPECT_EQ(TimeManager::scale(), 0);
  // The tip's first second runs out although the time scale is 0, so it is not measured in scaled
  // game time.
  RunFor(1);
  Tap();
  EXPECT_EQ(TimeManager::scale(), 1);
  EXPECT_FALSE(card->activeInHierarchy());
  ASSERT_EQ(missions.mainTarget.size(), 1u);
  EXPECT_EQ(missions.mainTarget[0]->object().name(), "ToTheYard--Running...");

  // From here the order matters: the stone mission begins when the loader arrives, the delivered
  // stone hands control from loader to truck, and the truck's arrival wins.
  Teleport("Loader", {-6, 0, 12});
  EXPECT_EQ(missions.nowstoneMissionNumber, 1);
  Teleport("Rock", {24, 0.1f, 17});
  EXPECT_EQ(missions.allStoneMissionNumber, 1);
  EXPECT_TRUE(truck.canControl);
  EXPECT_FALSE(loader.canControl);
  Teleport("Truck", {14, 0, -16});
  EXPECT_EQ(watch.wins, 1);
  EXPECT_TRUE(missions.mainTarget.empty());
  EXPECT_EQ(log.errors.size(), 0u) << (log.errors.empty() ? "" : log.errors.front());
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(MissionTestSceneTest, EachWeatherShowsOnlyItsOwnEffect) {
  engine().scenes().LoadNow("MissionTest");
  RunFor(0.5);
  auto& weather = *FindObject("Weather")->GetComponent<WhetherChange>();
  struct Case {
    int preset;
    bool snow, rain, lamps;
  };
  // Going through the presets in turn also checks switching off: preset 1 must end the snow of 0,
  // and preset 2 shows none of the three.
  for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false},
                        Case{2, false, false, false}, Case{3, false, false, true}}) {
    SCOPED_TRACE(c.preset);
    weather.SetWeatherData(c.preset);
    EXPECT_EQ(Root("Snowfall").activeSelf(), c.snow);
    EXPECT_EQ(Root("Rainfall").activeSelf(), c.rain);
    EXPECT_EQ(Root("Lamps").child(0).child(0).activeSelf(), c.lamps);
  }
}

TEST_F(MissionTestSceneTest, ALevelOfRandomWeatherGetsEachOfTheFour) {
  prefs.SetInt("level1_weather", 0);
  engine().scenes().LoadNow("MissionTest");
  RunFor(0.5);
  auto& weather = *Root("Weather").GetComponent<WhetherChange>();
  auto& sun = *Root("Sun").GetComponent<Light>();
  std::set<float> seen;
  // With four equally likely presets, 60 draws miss one about once in eight million runs. Counting
  // them by the sun's intensity works only while the four light values differ.
  for (int i = 0; i < 60; ++i) {
    weather.FreashScene();
    seen.insert(sun.intensity);
  }
  EXPECT_EQ(seen.size(), 4u);

  // Stored numbers start at 1, with 0 kept for random, so 3 selects weatherList[2].
  prefs.SetInt("level1_weather", 3);  // the third preset, always
  weather.FreashScene();
  EXPECT_EQ(sun.intensity, weather.weatherList[2].lightValue);
}

}  // namespace
}  // namespace tipper
