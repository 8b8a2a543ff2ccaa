/*
 * Two kinds of mission step built on MissionNode: one met by driving through a point, one by
 * moving a stone out of an area. Both hide their scene object at initialisation, show it on start
 * and list their transform as a main navigation target until the goal is met. The base class does
 * the naming, the active flag and the move to the next step, so where each override calls it
 * matters.
 */
#include "game/gameplay/missions/goal_nodes.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"

namespace tipper {

namespace {
const Color kOtherColor{1, 0.15f, 0.1f, 1};
}  // namespace

void GuidePointNode::Describe(Type<GuidePointNode>& type) {
  type.Base<MissionNode>()
      .Field("view", &GuidePointNode::view)
      .Field("isOther", &GuidePointNode::isOther)
      .Field("num", &GuidePointNode::num);
}

void GuidePointNode::GetExData() {
  // The base call clears the list, so it has to come before this node's own field is registered.
  MissionNode::GetExData();
  RegisterValue(isOther, "isOther");
}

void GuidePointNode::OnCreate() {
  if (!isOther || !view) return;
  if (auto* point = view->GetComponent<MiniMapPoint>()) point->uiColor = kOtherColor;
  if (auto* renderer = view->GetComponent<MeshRenderer>()) {
    if (MaterialRef material = renderer->material()) material->SetColor(kOtherColor);
  }
}

void GuidePointNode::MissionInit() {
  MissionNode::MissionInit();
  if (view) view->SetActive(false);
}

void GuidePointNode::MissionStart() {
  // A repeated start returns before the base one, so a finished point stays inactive and its
  // trigger ignores the sensor.
  if (num != 0) return;
  // The base start may run MissionInit, which hides the view, so the view is shown afterwards.
  MissionNode::MissionStart();
  if (view) view->SetActive(true);
  if (InGameMission* missions = Missions("add the guide point"))
    missions->AddMainTarget(transform());
  num += 1;
}

void GuidePointNode::OnTriggerEnter(Collider& other) {
  if (!isActive || other.object().name() != kSensorName) return;
  // Completing may start the next node, which adds its own target before this one is taken out;
  // removal goes by transform, so the new target is kept.
  MissionComplete();
  if (InGameMission* missions = Missions("remove the guide point")) {
    missions->RemoveMainTarget(transform());
  }
}

void GuidePointNode::MissionComplete() {
  if (view) view->SetActive(false);
  MissionNode::MissionComplete();
}

void GetStoneArea::Describe(Type<GetStoneArea>& type) {
  type.Base<MissionNode>()
      .Field("stoneTrigger", &GetStoneArea::stoneTrigger)
      .Operation("Next", &GetStoneArea::Next);
}

void GetStoneArea::MissionInit() {
  if (stoneTrigger) stoneTrigger->SetActive(false);
  if (InGameMission* missions = Missions("count the stone mission")) {
    missions->nowstoneMissionNumber += 1;
  }
  MissionNode::MissionInit();
}

void GetStoneArea::MissionStart() {
  if (stoneTrigger) {
    stoneTrigger->SetActive(true);
    if (auto* trigger = stoneTrigger->GetComponent<Stonetrigger>()) {
      // The stone counts as inside from the start, without waiting for an enter event.
      trigger->hitted = true;
    } else {
      Log::Error("{}: stoneTrigger has no Stonetrigger", Path());
    }
  } else {
    Log::Error("{}: no stoneTrigger to show; skipped", Path());
  }
  if (InGameMission* missions = Missions("add the stone area"))
    missions->AddMainTarget(transform());
  MissionNode::MissionStart();
}

void GetStoneArea::Next() {
  // Without a mission holder the stone goes uncounted, but the node still completes.
  if (InGameMission* missions = Missions("count the stone")) missions->allStoneMissionNumber += 1;
  MissionComplete();
}

void GetStoneArea::MissionComplete() {
  if (stoneTrigger) stoneTrigger->SetActive(false);
  if (InGameMission* missions = Missions("remove the stone area")) {
    missions->RemoveMainTarget(transform());
  }
  // Last, because the base call may start the next node; by then this area is hidden and off the
  // target list.
  MissionNode::MissionComplete();
}

}  // namespace tipper
