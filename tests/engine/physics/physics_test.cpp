/*
 * Builds small scenes, steps the physics and checks where bodies end up, which callbacks fire and
 * what rays and overlap tests find. The components defined here write their callbacks as lines to
 * one shared journal, which the fixture clears before each of its tests. Tests compare that
 * journal as a whole, sorted where the order of the reports does not matter. The fixture is itself
 * a physics world, while the tests at the end make their own worlds, because they need two in turn
 * or must set up the mesh source first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

// Shared by every ContactLog in the process, so what one test leaves behind would show up in the
// next if the fixture did not clear it.
std::vector<std::string> journal;

/// Writes the contact hooks it gets: "<object> enter <other collider's object>".
class ContactLog : public Component {
 public:
  static void Describe(Type<ContactLog>&) {}
  // Runs after the journal line is written, so the entry is there even if the callback destroys
  // one of the objects.
  std::function<void(Collider&)> onEnter;
  Collision firstCollision;
  // Counted rather than journaled, so that the number of steps a test runs does not change the
  // journal it compares.
  int stays = 0;

  void OnTriggerEnter(Collider& other) override {
    journal.push_back(object().name() + " enter " + other.object().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { ++stays; }
  void OnTriggerExit(Collider& other) override {
    journal.push_back(object().name() + " exit " + other.object().name());
  }
  void OnCollisionEnter(const Collision& c) override {
    journal.push_back(object().name() + " hit " + c.collider->object().name());
    // Later hits do not overwrite the first, so the speed and impulse of the first impact can
    // still be read once the object has come to rest. A null collider means that there has been no
    // hit yet.
    if (!firstCollision.collider) firstCollision = c;
  }
  void OnCollisionExit(const Collision& c) override {
    journal.push_back(object().name() + " left " + c.collider->object().name());
  }
};

/// Moves its kinematic body 5 cm each physics step along +z.
class Conveyor : public Component {
 public:
  static void Describe(Type<Conveyor>&) {}
  int steps = 0;
  void OnPhysicsStep() override {
    // Stops after 100 moves, 5 m in all, so the end position does not depend on how long the test
    // goes on running.
    if (steps++ < 100) {
      Rigidbody& body = *GetComponent<Rigidbody>();
      body.MovePosition(body.position() + Vec3(0, 0, 0.05f));
    }
  }
};

class PhysicsTest : public testing::Test, public PhysicsWorld {
 protected:
  // The PhysicsWorld base is built before this body runs, so the engine is already there to
  // register the types with.
  PhysicsTest() {
    journal.clear();
    engine.runtime().types().Register<ContactLog>("ContactLog");
    engine.runtime().types().Register<Conveyor>("Conveyor");
  }
  static ContactLog& Log(Collider& c) { return c.object().AddComponent<ContactLog>(); }
};

TEST_F(PhysicsTest, BodiesFallRestAndTeleportWhenTheirTransformIsWritten) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 10);
  RunFor(2);
  // The ground is 1 m thick and centred at -0.5, so its top lies at 0 and a crate of 1 m rests
  // with its centre at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  RunFor(3);
  EXPECT_TRUE(body.IsSleeping());

  // A write from code is a teleport, and wakes it.
  crate.transform().SetPosition({5, 4, 0});
  engine.Step(0.02);
  EXPECT_NEAR(body.position().x, 5, 1e-4);
  // One step of falling costs only millimetres, so the crate is still close to the 4 m it was put
  // at.
  EXPECT_GT(body.position().y, 3.9f);
  EXPECT_FALSE(body.IsSleeping());

  // A wall moved into a sleeping crate wakes it and pushes it out.
  RunFor(5);
  ASSERT_TRUE(body.IsSleeping());
  BoxCollider& wall = Box("Wall", {8, 1, 0}, {1, 2, 4});
  RunFor(0.1);
  EXPECT_TRUE(body.IsSleeping());  // a static far off leaves it asleep
  // The near face of the wall comes to x = 5.1 while the crate reaches to 5.5, an overlap of 0.4
  // m. Pushed out fully, the crate's centre would lie near 4.6.
  wall.transform().SetPosition({5.6f, 1, 0});
  RunFor(0.5);
  EXPECT_LT(body.position().x, 4.95f);
}

TEST_F(PhysicsTest, BodiesAreDrawnBetweenStepsAndTheFrameStartsOnThePhysicsPose) {
  Physics::Get().SetGravity({0, 0, 0});
  BoxCollider& crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1);
  body.SetVelocity({10, 0, 0});
  engine.Step(0.02);  // one step: the body is at 0.2, drawn from 0 to 0.2
  float drawn = crate.transform().position().x;
  // Frames of 144 a second: each drawn pose lies between the last two steps and never goes back.
  for (int i = 0; i < 20; ++i) {
    engine.Step(1.0 / 144);
    float now = crate.transform().position().x;
    EXPECT_GE(now, drawn - 1e-5f);
    EXPECT_LE(now, body.position().x + 1e-5f);
    drawn = now;
  }
  // Drawing is no teleport: the body kept its speed the whole way.
  EXPECT_NEAR(body.velocity().x, 10, 1e-3);
  // Only whole steps move the body. The frames add up to 0.02 + 20 / 144 = 0.159 s, which is 7.9
  // steps, so 7 have run and the body is at 7 * 0.2 = 1.4. The 1e-6 keeps a quotient just under a
  // whole number from losing a step.
  EXPECT_NEAR(body.position().x, 10 * 0.02f * std::floor((0.02 + 20 / 144.0) / 0.02 + 1e-6), 1e-3);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheNearestBodyAndPushWhenMoved) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  BoxCollider& base = Box("Loader", {0, 0.5f, 0}, {2, 1, 2});
  Rigidbody& loader = Body(base, 5000);
  // The loader itself must hold still, so that only the writes to the blade's transform move
  // anything.
  loader.SetConstraints(kFreezeAll);
  BoxCollider& blade = Box("Blade", {0, 0.5f, 1.5f}, {2, 0.8f, 0.3f}, &base.object());
  BoxCollider& stone = Box("Stone", {0, 0.4f, 2.5f}, {0.8f, 0.8f, 0.8f});
  Body(stone, 200);
  // A body below another keeps its own colliders.
  BoxCollider& cab = Box("Cab", {0, 2, 0}, {1, 1, 1}, &base.object());
  Rigidbody& cabBody = Body(cab, 10);
  EXPECT_EQ(blade.attachedRigidbody(), &loader);
  EXPECT_EQ(cab.attachedRigidbody(), &cabBody);
  RunFor(0.5);
  // The blade slides forward 3 m over 3 s: the stone goes ahead of it, never through.
  for (int i = 0; i < 150; ++i) {
    blade.transform().SetLocalPosition(blade.transform().localPosition() + Vec3(0, 0, 0.02f));
    engine.Step(0.02);
    // Half the blade and half the stone make 0.15 + 0.4 = 0.55 m between centres when they touch;
    // the limit of 0.4 leaves some room for overlap while pushing.
    EXPECT_GT(stone.transform().position().z, blade.transform().position().z + 0.4f);
  }
  // The blade ends at z = 1.5 + 150 * 0.02 = 4.5, and the stone's centre must be about 0.55 ahead
  // of that.
  EXPECT_GT(stone.transform().position().z, 5.0f);
}

TEST_F(PhysicsTest, TriggersReportEachPairToBothObjectsAndTheirBodies) {
  BoxCollider& gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
  gate.SetTrigger(true);
  Log(gate);
  // A vehicle whose collider is on a child: the collider's object and the body's object hear it.
  SceneObject& car = SceneObject::Create("Car");
  car.transform().SetPosition({-5, 0, 0});
  Rigidbody& body = car.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  car.AddComponent<ContactLog>();
  BoxCollider& hull = Box("Hull", {-5, 0, 0}, {1, 1, 1}, &car);
  Log(hull);
  // A trigger against a trigger counts too, and a sensor on the car meets the gate.
  BoxCollider& sensor = Box("Sensor", {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, &car);
  sensor.SetTrigger(true);
  body.SetVelocity({5, 0, 0});
  // At 5 m/s the car goes from x = -5 to about the middle of the gate, so both its colliders are
  // inside by then.
  RunFor(1);
  std::vector<std::string> entered(journal.begin(), journal.end());
  std::sort(entered.begin(), entered.end());
  // Car appears twice because its body hears of the hull and of the sensor separately. There is no
  // line for the sensor itself, since it carries no ContactLog.
  EXPECT_EQ(entered,
            (std::vector<std::string>{"Car enter Gate", "Car enter Gate", "Gate enter Hull",
                                      "Gate enter Sensor", "Hull enter Gate"}));
  journal.clear();
  // Another second takes the car to about x = 5, clear of the gate, and each enter must now be
  // matched by one exit.
  RunFor(1);
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (std::vector<std::string>{"Car exit Gate", "Car exit Gate", "Gate exit Hull",
                                               "Gate exit Sensor", "Hull exit Gate"}));
}

TEST_F(PhysicsTest, TriggersTestTurnedBoxesExactlyAndOtherShapesToo) {
  // A gate turned 45 degrees: its corners reach 1.41 m out along x and z, so its
  // bounds hold points off its faces, which lie 1 m out along the diagonals.
  BoxCollider& gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
  gate.transform().SetRotation(Maths::Euler(0, 45, 0));
  gate.SetTrigger(true);
  Log(gate);
  struct Case {
    const char* name;
    Vec3 at;
    bool sphere;
    bool inside;
  };
  // Distances along the diagonal, with the gate's face at 1: the box at (1, 0, 1) has its centre
  // at 1.41 and its nearest edge 0.21 closer, at 1.20, so it is outside. At 0.75 the centre is at
  // 1.06 and the edge at 0.85, inside. The balls, with a radius of 0.2, come to 1.21 and 0.93.
  const Case cases[] = {
      {"BoxOffTheFace", {1, 0, 1}, false, false},  // in the bounds, off the box
      {"BoxOnTheFace", {0.75f, 0, 0.75f}, false, true},
      {"BallOffTheFace", {-1, 0, -1}, true, false},
      {"BallOnTheFace", {-0.8f, 0, -0.8f}, true, true},
  };
  for (const Case& c : cases) {
    SceneObject& o = SceneObject::Create(c.name);
    o.transform().SetPosition(c.at);
    if (c.sphere) {
      o.AddComponent<SphereCollider>().SetRadius(0.2f);
    } else {
      o.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    }
    // The gate has no body, and two colliders without one do not trigger each other, so each
    // visitor needs its own.
    o.AddComponent<Rigidbody>().SetUseGravity(false);
  }
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.inside) expected.push_back(std::string("Gate enter ") + c.name);
  }
  RunFor(0.1);
  std::sort(journal.begin(), journal.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(journal, expected);
}

TEST_F(PhysicsTest, TriggersStayWhileAsleepAndEnterOnEnablingOrTeleportingButNeverExitOnDisabling) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider& zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
  zone.SetTrigger(true);
  ContactLog& log = Log(zone);
  BoxCollider& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1);
  RunFor(4);
  EXPECT_TRUE(body.IsSleeping());
  // Taken while the crate is already asleep, so any growth during the next second comes from a
  // sleeping body.
  int stays = log.stays;
  RunFor(1);
  EXPECT_GT(log.stays, stays);  // asleep, still inside
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Crate"}));

  journal.clear();
  crate.SetEnabled(false);
  RunFor(0.1);
  EXPECT_TRUE(journal.empty());  // disabling gives no exit
  // Disabling forgets the pair without a report, so the crate counts as new when it comes back and
  // enters again.
  crate.SetEnabled(true);
  RunFor(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Crate"}));

  journal.clear();
  // The zone ends at x = 2 and the ground at x = 10, so the crate is outside the zone but still
  // has something to stand on.
  crate.transform().SetPosition({8, 0.5f, 0});
  RunFor(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone exit Crate"}));
  crate.transform().SetPosition({0, 0.5f, 0});
  RunFor(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone exit Crate", "Zone enter Crate"}));

  journal.clear();
  Destroy(crate.object());
  // Runs on for some frames, so that the destruction takes effect and a late exit would have time
  // to show.
  RunFor(0.2);
  EXPECT_TRUE(journal.empty());  // destroying gives no exit
  // Two static colliders never trigger each other.
  Box("Post", {0, 1, 0}, {0.2f, 3, 0.2f});
  RunFor(0.2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, TriggerCallbacksMayHideDestroyAndReparent) {
  Physics::Get().SetGravity({0, 0, 0});
  struct Case {
    const char* what;
    std::function<void(Collider& zone, Collider& other)> act;
  };
  // Stands outside both the zone and its visitors, so re-parenting moves a visitor to an unrelated
  // branch of the scene.
  SceneObject& holder = SceneObject::Create("Holder");
  std::vector<Case> cases = {
      {"hide the other", [](Collider&, Collider& other) { other.object().SetActive(false); }},
      {"hide itself", [](Collider& zone, Collider&) { zone.object().SetActive(false); }},
      {"destroy the other", [](Collider&, Collider& other) { DestroyImmediate(other.object()); }},
      {"destroy itself later", [](Collider& zone, Collider&) { Destroy(zone.object()); }},
      {"re-parent the other",
       [&](Collider&, Collider& other) { other.object().SetParent(&holder); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture capture;
    journal.clear();
    BoxCollider& zone = Box("Zone", {x, 0, 0}, {2, 2, 2});
    zone.SetTrigger(true);
    // Two visitors enter in the same step; the first one's callback changes the world.
    BoxCollider& a = Box("A", {x, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(a, 1);
    BoxCollider& b = Box("B", {x + 0.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(b, 1);
    ContactLog& log = Log(zone);
    // Lets only the first visitor's callback act. The second visitor was in the same step, so its
    // report must cope with a world that has just changed.
    bool done = false;
    Collider* zonePtr = &zone;
    log.onEnter = [&, zonePtr](Collider& other) {
      if (done) return;
      done = true;
      c.act(*zonePtr, other);
    };
    RunFor(0.1);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(capture.errors.empty()) << capture.errors.front();
    EXPECT_EQ(engine.runtime().caughtCount(), 0);
    // Whether the second visitor is still reported depends on what the first callback did, so only
    // one entry is certain.
    EXPECT_GE(journal.size(), 1u);
    // Puts the next case 10 m further on, away from what this one leaves behind. A zone that
    // survives keeps a callback with references to locals of this pass, so no later visitor may
    // reach it.
    x += 10;
  }
}

TEST_F(PhysicsTest, CollisionsReportContactsNormalSpeedAndImpulse) {
  BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Log(ground);
  BoxCollider& ball = Box("Ball", {0, 2, 0}, {1, 1, 1});
  Body(ball, 2);
  ContactLog& log = Log(ball);
  RunFor(1.5);
  // The checks below index the first two entries, so the test has to stop here if they are not
  // there.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "Ground hit Ball");
  EXPECT_EQ(journal[1], "Ball hit Ground");
  EXPECT_EQ(journal.back(), "Ball hit Ground");  // at rest, touching
  const Collision& c = log.firstCollision;
  EXPECT_EQ(c.collider, &ground);
  // Null because the ground is a collider without a body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_EQ(c.contacts[0].thisCollider, &ball);
  // It fell 1.5 m: about 5.4 m/s; seen from the ball the ground comes up.
  EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.4f);
  EXPECT_GT(c.impulse.y, 0);
  journal.clear();
  // Moving the ball away ends the contact, and both sides are told, just as both were told of the
  // hit.
  ball.transform().SetPosition({0, 5, 0});
  RunFor(0.1);
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (std::vector<std::string>{"Ball left Ground", "Ground left Ball"}));
}

TEST_F(PhysicsTest, MaterialsCombineFrictionAndBounciness) {
  Box("Slope", {0, 0, 0}, {40, 1, 40}).transform().SetRotation(Maths::Euler(0, 0, 20));
  struct Case {
    float friction;
    PhysicsCombine combine;
    bool slides;
  };
  // tan 20 degrees is 0.36; the slope's friction is 0.6.
  Case cases[] = {{0.6f, PhysicsCombine::kAverage, false},
                  {0, PhysicsCombine::kAverage, true},
                  {0, PhysicsCombine::kMinimum, true},
                  {1, PhysicsCombine::kMaximum, false},
                  {0.2f, PhysicsCombine::kMultiply, true}};
  // The crates stand 6 m apart across the slope, from z = -15 to z = 9, so they neither touch each
  // other nor leave it.
  float z = -15;
  std::vector<std::pair<BoxCollider*, bool>> crates;
  for (const Case& c : cases) {
    BoxCollider& crate = Box("Crate", {0, 2, z}, {1, 1, 1});
    crate.transform().SetRotation(Maths::Euler(0, 0, 20));
    // The combined friction with the slope's 0.6 comes to 0.6, 0.3, 0, 1 and 0.12 in the order of
    // the cases, and a crate slides where this is below 0.36. The last case tells the rules apart:
    // an average of 0.2 and 0.6 would be 0.4 and would hold.
    crate.SetMaterial({.friction = c.friction, .frictionCombine = c.combine});
    Body(crate, 1);
    crates.emplace_back(&crate, c.slides);
    z += 6;
  }
  // Gives the crates time to drop onto the slope, so that the fall does not count as sliding.
  RunFor(0.5);
  std::vector<Vec3> start;
  for (auto& [crate, slides] : crates) start.push_back(crate->transform().position());
  RunFor(1);
  for (size_t i = 0; i < crates.size(); ++i) {
    float moved = Maths::Distance(crates[i].first->transform().position(), start[i]);
    EXPECT_EQ(moved > 0.5f, crates[i].second) << "case " << i << " moved " << moved;
  }
  // A bouncy ball on bouncy ground comes back up most of the way.
  Box("Floor", {100, -0.5f, 0}, {4, 1, 4}).SetMaterial({.bounciness = 1});
  SceneObject& ball = SceneObject::Create("Ball");
  ball.transform().SetPosition({100, 3, 0});
  ball.AddComponent<SphereCollider>().SetMaterial(
      {.bounciness = 1, .bounceCombine = PhysicsCombine::kMaximum});
  ball.AddComponent<Rigidbody>();
  float highest = 0;
  bool fell = false;
  for (int i = 0; i < 150; ++i) {
    engine.Step(0.02);
    float y = ball.transform().position().y;
    // Heights count only after the ball has come down below 1 m; otherwise the 3 m it starts from
    // would pass for the rebound.
    if (y < 1) fell = true;
    if (fell) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 2.0f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxesAndTheAngularCapHolds) {
  Physics::Get().SetGravity({0, -9.81f, 0});
  BoxCollider& a = Box("A", {0, 5, 0}, {1, 1, 1});
  Rigidbody& body = Body(a, 1);
  // Leaves the body free to move along x and z and to turn about y alone, so gravity cannot pull
  // it down.
  body.SetConstraints(kFreezePositionY | kFreezeRotationX | kFreezeRotationZ);
  body.maxAngularVelocity = 5;
  body.AddForce({3, 0, 0}, ForceMode::kVelocityChange);
  // The parts about x and z must be swallowed by the constraints, and the 50 about y is far above
  // the cap of 5.
  body.AddTorque({10, 50, 10}, ForceMode::kVelocityChange);
  RunFor(1);
  EXPECT_NEAR(a.transform().position().y, 5, 1e-4);
  EXPECT_NEAR(a.transform().position().x, 3, 0.1f);
  Vec3 spin = body.angularVelocity();
  EXPECT_NEAR(spin.x, 0, 1e-5);
  EXPECT_NEAR(spin.z, 0, 1e-5);
  EXPECT_LE(glm::length(spin), 5.0001f);
  // Shows that the cap limits the spin rather than stopping it, with some room for drag.
  EXPECT_GT(glm::length(spin), 4.5f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndTime) {
  Physics::Get().SetGravity({0, 0, 0});
  struct Case {
    ForceMode mode;
    float speed;  ///< m/s after one step of 10 units on 2 kg
  };
  // The expected speeds are 0.1, 0.2, 5 and 10 m/s: a force counts both the step's length and the
  // mass, an acceleration only the step, an impulse only the mass and a velocity change neither.
  const Case cases[] = {{ForceMode::kForce, 10 * 0.02f / 2},
                        {ForceMode::kAcceleration, 10 * 0.02f},
                        {ForceMode::kImpulse, 10 / 2.0f},
                        {ForceMode::kVelocityChange, 10}};
  std::vector<Rigidbody*> bodies;
  float x = 0;
  for (const Case& c : cases) {
    // Each crate is placed 5 m beyond the last, so they cannot touch and disturb each other's
    // speed.
    Rigidbody& body = Body(Box("Crate", {x += 5, 0, 0}, {1, 1, 1}), 2);
    body.angularDrag = 0;
    bodies.push_back(&body);
    body.AddForce({0, 0, 10}, c.mode);
  }
  engine.Step(0.02);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->velocity().z, cases[i].speed, 1e-4) << "mode " << i;
  }
  // Off centre, a push also turns the body about the axis across the push and the arm.
  Rigidbody& crate = *bodies.front();
  // The velocities are read back without a step in between, so an impulse must act at once. The
  // arm lies along x and the push along y, which turns the body about z; the speed gained is 10 /
  // 2 = 5 m/s.
  crate.AddForceAtPosition({0, 10, 0}, crate.worldCenterOfMass() + Vec3(0.5f, 0, 0),
                           ForceMode::kImpulse);
  EXPECT_GT(std::abs(crate.angularVelocity().z), 1);
  EXPECT_NEAR(crate.angularVelocity().x, 0, 1e-5);
  EXPECT_NEAR(crate.velocity().y, 5, 1e-4);
}

TEST_F(PhysicsTest, LayersIgnoreEachOtherThroughTheMatrix) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}).object().SetLayer(3);
  BoxCollider& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1});
  ghost.object().SetLayer(7);
  Body(ghost, 1);
  BoxCollider& solid = Box("Solid", {4, 2, 0}, {1, 1, 1});
  Body(solid, 1);
  // Triggers follow the matrix too.
  BoxCollider& sensor = Box("Sensor", {0, 2, 0}, {3, 3, 3});
  sensor.SetTrigger(true);
  sensor.object().SetLayer(3);
  Log(sensor);
  // Set after the objects exist, and read back with the layers swapped, since ignoring works both
  // ways.
  Physics::Get().IgnoreLayerCollision(3, 7);
  EXPECT_TRUE(Physics::Get().GetIgnoreLayerCollision(7, 3));
  EXPECT_FALSE(Physics::Get().GetIgnoreLayerCollision(3, 0));
  RunFor(1.5);
  EXPECT_LT(ghost.transform().position().y, -2);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, RaysHitTriggersSkipTheColliderTheyStartInAndFollowMasks) {
  // Seen from the origin along +z, the zone begins at 4.5, the wall at 9.5 and the ball at 19. The
  // room reaches from -1.5 to 1.5 and so holds the start of the rays.
  BoxCollider& wall = Box("Wall", {0, 0, 10}, {10, 10, 1});
  BoxCollider& zone = Box("Zone", {0, 0, 5}, {10, 10, 1});
  zone.SetTrigger(true);
  zone.object().SetLayer(4);
  BoxCollider& room = Box("Room", {0, 0, 0}, {3, 3, 3});
  SceneObject& ball = SceneObject::Create("Ball");
  ball.transform().SetPosition({0, 0, 20});
  ball.AddComponent<SphereCollider>().SetRadius(1);
  Physics& physics = Physics::Get();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &zone);  // the room it starts in is skipped
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, Physics::kAllLayers,
                              QueryTriggers::kIgnore));
  EXPECT_EQ(hit.collider, &wall);
  // Leaves out layer 4, the zone's, and so reaches the wall even though triggers are still wanted.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, ~(1u << 4)));
  EXPECT_EQ(hit.collider, &wall);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3);
  // The nearest hit is at 4.5, just beyond the limit of 4.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4));
  std::vector<RaycastHit> all = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
  // Three hits, nearest first, with the room left out here too because the ray starts inside it.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].collider->object().name(), "Ball");
  EXPECT_NEAR(all[2].distance, 19, 1e-3);
  // Starts outside the room this time, so the room is hit although the line ends within it.
  EXPECT_TRUE(physics.Linecast({0, 0, -10}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &room);
  EXPECT_FALSE(physics.Linecast({0, 0, 25}, {0, 0, 30}, hit));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction, no hit

  std::vector<Collider*> near = physics.OverlapSphere({0, 0, 5}, 1);
  EXPECT_EQ(near, (std::vector<Collider*>{&zone}));
  EXPECT_TRUE(
      physics.OverlapSphere({0, 0, 5}, 1, Physics::kAllLayers, QueryTriggers::kIgnore).empty());
  // The last argument holds half extents: the box spans z from 4.9 to 10.1 and touches both. Read
  // as full sizes it would end at 8.8 and touch neither.
  std::vector<Collider*> boxed = physics.OverlapBox({0, 0, 7.5f}, {1, 1, 2.6f});
  EXPECT_EQ(boxed, (std::vector<Collider*>{&wall, &zone}));

  // Bounds: a box turned 90 degrees about y swaps its x and z extents.
  wall.transform().SetRotation(Maths::Euler(0, 90, 0));
  // After the turn the wall is 1 m wide in x and spans z from 5 to 15, so the nearest point to x =
  // 20 is at 0.5 rather than at 5. No step runs in between, so the bounds must follow the
  // transform directly.
  Vec3 nearest = wall.ClosestPointOnBounds({20, 0, 10});
  EXPECT_NEAR(nearest.x, 0.5f, 1e-4);
  EXPECT_NEAR(nearest.z, 10, 1e-4);
}

TEST_F(PhysicsTest, KinematicBodiesMovedByMovePositionPushAndSpheresAndCapsulesRoll) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  BoxCollider& plate = Box("Plate", {0, 1, -3}, {2, 2, 0.4f});
  Rigidbody& pusher = Body(plate, 1);
  pusher.SetKinematic(true);
  SceneObject& pill = SceneObject::Create("Pill");
  pill.transform().SetPosition({0, 0.5f, 0});
  CapsuleCollider& capsule = pill.AddComponent<CapsuleCollider>();
  // Direction 0 is the x axis, so the capsule lies across the plate's path and can roll ahead of
  // it.
  capsule.SetDirection(0);
  capsule.SetHeight(2);
  pill.AddComponent<Rigidbody>();
  // Lets the capsule settle on the ground before the plate starts to move.
  RunFor(0.5);
  plate.object().AddComponent<Conveyor>();
  RunFor(2.5);
  EXPECT_GT(pill.transform().position().z, 1.5f);
  // 100 moves of 0.05 m bring the plate from -3 to exactly 2, because a kinematic body is not
  // slowed by what it pushes.
  EXPECT_NEAR(plate.transform().position().z, 2, 1e-3);
}

TEST_F(PhysicsTest, MeshCollidersTakeTheirTrianglesFromDataAndScaleZeroTouchesNothing) {
  SceneObject& floor = SceneObject::Create("Floor");
  // Kept inactive while the fields are filled one by one, so the collider is switched on with its
  // data complete.
  floor.SetActive(false);
  Component& mesh = floor.AddComponent(*engine.runtime().types().Find("MeshCollider"));
  const TypeInfo& type = mesh.type();
  ReadContext context("floor.json");
  type.FindField("vertices")
      ->Read(&mesh, *Json::Parse("[[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]]"), context);
  type.FindField("indices")->Read(&mesh, *Json::Parse("[0,2,1,0,3,2]"), context);
  type.FindField("material")
      ->Read(&mesh, *Json::Parse(R"({"frictionCombine":"Maximum"})"), context);
  EXPECT_TRUE(context.errors().empty());
  floor.SetActive(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Get().Raycast({1, 3, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4);  // facing the ray, whatever the winding

  BoxCollider& crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
  Rigidbody& body = Body(crate, 1);
  RunFor(3);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(body.IsSleeping());  // and still it falls once the floor is gone
  // The floor's points all have y = 0 already, so this scale moves none of them; the collider must
  // still drop out, and the crate sleeping on it must wake up.
  floor.transform().SetLocalScale({1, 0, 1});
  RunFor(1);
  EXPECT_LT(crate.transform().position().y, -1);
  // Fails only if the ray hits the floor itself. The collider is compared after a successful cast,
  // since a miss need not say anything about what hit holds.
  EXPECT_FALSE(Physics::Get().Raycast({1, 3, 1}, {0, -1, 0}, hit, 5, Physics::kAllLayers,
                                      QueryTriggers::kCollide) &&
               hit.collider == &mesh);
}

TEST_F(PhysicsTest, BadShapesAreLoggedAndLeftOut) {
  LogCapture capture;
  MeshCollider& mesh = Plane("Broken", 5);
  // Index 7 points past the three vertices, so the first triangle is bad and the object's name
  // must appear in the log. The second triangle is good and must still stop the ray below.
  mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, 0, 2, 1});
  RunFor(0.1);
  EXPECT_TRUE(capture.Contains("Broken"));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Get().Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, hit));
  Physics::Get().IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(capture.Contains("IgnoreLayerCollision"));
  // A wheel of no size neither drives nor turns into NaN.
  BoxCollider& cart = Box("Cart", {20, 1, 0}, {1, 0.5f, 2});
  Rigidbody& body = Body(cart, 100);
  SceneObject& axle = SceneObject::Create("Wheel", &cart.object());
  WheelCollider& wheel = axle.AddComponent<WheelCollider>();
  // Drive and brake are both set, so that a division by the zero radius would show as NaN in the
  // wheel's speed or the body's position.
  wheel.radius = 0;
  wheel.motorTorque = 500;
  wheel.brakeTorque = 100;
  RunFor(1);
  EXPECT_FALSE(std::isnan(body.position().y));
  EXPECT_FALSE(std::isnan(wheel.rpm()));
  EXPECT_EQ(engine.runtime().caughtCount(), 0);
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

/// A pile of crates dropped askew onto a floor: where they come to lie after
/// a few seconds depends on every contact's order.
std::vector<Vec3> DropAPile(PhysicsWorld& world, bool messFirst) {
  // Both ways build the same pile at the end; only what the world has been through before differs.
  if (messFirst) {
    // Another scene's bodies, colliding a while, then gone.
    PhysicsWorld::Plane("OldFloor", 20);
    for (int i = 0; i < 40; ++i) {
      PhysicsWorld::Body(PhysicsWorld::Box("Old" + std::to_string(i),
                                           {(i % 4) * 0.7f, 1 + i, (i % 3) * 0.6f}, Vec3(1)),
                         1);
    }
    for (int i = 0; i < 200; ++i) world.physics.Step();
    // Copies the list, because destroying a root changes the scene's own list while the loop runs.
    std::vector<SceneObject*> old = world.engine.runtime().activeScene()->roots();
    // Destroys at once rather than later, so that nothing of the old scene is left when the new
    // floor is made.
    for (SceneObject* root : old) DestroyImmediate(*root);
  }
  PhysicsWorld::Plane("Floor", 20);
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 20; ++i) {
    BoxCollider& box = PhysicsWorld::Box(
        "Crate" + std::to_string(i), {0.2f * (i % 3), 0.6f + 1.1f * i, 0.15f * (i % 2)}, Vec3(1));
    box.object().transform().SetRotation(Maths::Euler(7.0f * i, 11.0f * i, 0));
    crates.push_back(&PhysicsWorld::Body(box, 1 + i % 3));
  }
  // Comes after the pile is built and before its first step, so that nothing from earlier steps
  // can influence the order in which contacts are solved.
  world.physics.Restart();
  for (int i = 0; i < 250; ++i) world.physics.Step();
  std::vector<Vec3> at;
  at.reserve(crates.size());
  for (Rigidbody* crate : crates) at.push_back(crate->position());
  return at;
}

TEST(PhysicsRestartTest, AWorldStartedAfreshPlaysAsANewOne) {
  std::vector<Vec3> fresh, afterOthers;
  {
    // Each world lives in its own block, so the first is gone before the second is made.
    PhysicsWorld world;
    fresh = DropAPile(world, false);
  }
  {
    PhysicsWorld world;
    afterOthers = DropAPile(world, true);
  }
  ASSERT_EQ(fresh.size(), afterOthers.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    // Compares exactly and without a tolerance: a single contact solved in another order would
    // change the last digits and then the whole pile.
    EXPECT_EQ(fresh[i], afterOthers[i]) << "crate " << i;
  }
}

TEST(MeshColliderModelTest, TakesAModelsTrianglesOnceAndLogsAMissingOne) {
  int reads = 0;
  // The source is shared by all mesh colliders and not tied to a world, so it can be set before
  // the world is made.
  MeshCollider::SetMeshSource(
      [&](std::string_view model,
          std::string_view node) -> std::shared_ptr<const MeshCollider::Triangles> {
        // Counts failed lookups as well, so an early read made with the model set and the node
        // still missing would show up in the total.
        ++reads;
        if (model != "models/yard.gltf" || node != "Ground") return nullptr;
        auto triangles = std::make_shared<MeshCollider::Triangles>();
        triangles->vertices = {{-20, 1, -20}, {20, 1, -20}, {20, 1, 20}, {-20, 1, 20}};
        triangles->indices = {0, 2, 1, 0, 3, 2};
        return triangles;
      });
  PhysicsWorld world;
  for (const char* name : {"GroundA", "GroundB"}) {
    MeshCollider& ground = SceneObject::Create(name).AddComponent<MeshCollider>();
    ground.SetModel("models/yard.gltf");
    ground.SetNode("Ground");
  }
  BoxCollider& crate = PhysicsWorld::Box("Crate", {0, 4, 0}, {1, 1, 1});
  PhysicsWorld::Body(crate, 10);
  world.RunFor(3);
  // Resting on the model's ground, one metre up, read from the model once.
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);
  // Two colliders name the same model and node, and the second must share the triangles the first
  // one read.
  EXPECT_EQ(reads, 1);

  LogCapture log;
  MeshCollider& missing = SceneObject::Create("Missing").AddComponent<MeshCollider>();
  missing.SetModel("models/none.gltf");
  world.RunFor(0.1);
  EXPECT_TRUE(missing.vertices().empty());
  // Several steps have run by now, but the missing model is logged once and not again at each
  // step.
  EXPECT_EQ(log.Count("no triangles in models/none.gltf"), 1);
  // The source refers to the local counter, so it must be taken away before the test returns.
  MeshCollider::SetMeshSource(nullptr);
}

}  // namespace
}  // namespace tipper
