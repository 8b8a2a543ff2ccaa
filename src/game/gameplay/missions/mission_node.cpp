/*
 * Runs a level's mission as a tree of scene objects. Starting a node can start its children;
 * completing it can complete its parent and then starts the sibling chosen by jumpType. There is
 * no queue: the whole advance happens in nested calls, bounded by a depth guard shared by all
 * nodes. Each object's name carries its state as a suffix on nodeName, and the settings pass to
 * and from text through the base class.
 */
#include "game/gameplay/missions/mission_node.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/missions/in_game_mission.h"

namespace tipper {

namespace {

/// Starts and completions call each other within one call; a tree whose nodes
/// complete at once in a cycle would never return, so a chain this deep stops.
constexpr int kMaxChainDepth = 256;
// Shared by all nodes and not locked, so starts and completions have to run on one thread.
int chainDepth = 0;
bool cycleReported = false;

class ChainGuard {
 public:
  // Counts even a refused level, because the destructor runs either way and must balance it. Depth
  // 256 passes and 257 is refused. An auto-completing node nests its completion inside its start
  // and takes two levels, so 128 of them in a NEXT row fit.
  explicit ChainGuard(const Component& node) : ok_(++chainDepth <= kMaxChainDepth) {
    if (ok_ || cycleReported) return;
    cycleReported = true;
    Log::Error("{}: mission nodes start each other in a cycle; stopped", node.Path());
  }
  ~ChainGuard() {
    // Leaving the outermost call allows the next chain to report again; within one chain the error
    // is logged once.
    if (--chainDepth == 0) cycleReported = false;
  }
  ChainGuard(const ChainGuard&) = delete;
  ChainGuard& operator=(const ChainGuard&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace

void MissionNode::Describe(Type<MissionNode>& type) {
  type.Base<EasyPrefabExData>()
      .Field("isParent", &MissionNode::isParent)
      .Field("isParallel", &MissionNode::isParallel)
      .Field("isAutoComplete", &MissionNode::isAutoComplete)
      .Field("isCompleteParent", &MissionNode::isCompleteParent)
      .Field("nodeName", &MissionNode::nodeName)
      .Field("isActive", &MissionNode::isActive)
      .Field("jumpType", &MissionNode::jumpType)
      .Field("JumpTo", &MissionNode::JumpTo)
      .Operation("MissionInit", &MissionNode::MissionInit)
      .Operation("MissionStart", &MissionNode::MissionStart)
      .Operation("MissionComplete", &MissionNode::MissionComplete);
}

void MissionNode::OnStart() {
  // A start from another node may already have initialised this one.
  if (!initialised_) OnFirstEnable();
}

void MissionNode::GetExData() {
  EasyPrefabExData::GetExData();
  // Stands in when jumpType matches no table entry.
  const char* jump = "NEXT";
  for (const auto& entry : kJumpTypeNames) {
    if (entry.value == jumpType) jump = entry.name;
  }
  // Taken from the object before it is registered, so the saved name follows a rename in the
  // scene.
  nodeName = object().name();
  RegisterEnumValue(kJumpTypeName, jump, "jumpType");
  RegisterValue(JumpTo, "JumpTo");
  RegisterValue(isParent, "isParent");
  RegisterValue(isParallel, "isParallel");
  RegisterValue(isAutoComplete, "isAutoComplete");
  RegisterValue(isCompleteParent, "isCompleteParent");
  RegisterValue(std::string_view(nodeName), "nodeName");
}

void MissionNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  EasyPrefabExData::SetExData(list);
  // The type is saved as a member name, so it is looked up in the table. Text that matches no
  // member changes nothing here, and with several entries the last match wins.
  for (const EasyPrefabsStringData& entry : list) {
    if (entry.Name != "jumpType") continue;
    for (const auto& name : kJumpTypeNames) {
      if (entry.value == name.name) jumpType = name.value;
    }
  }
}

void MissionNode::MissionInit() {
  initialised_ = true;
  // A node placed from a template keeps the name it was given there.
  if (nodeName.empty()) nodeName = object().name();
  // nodeName stays free of suffixes; start and completion build on it, so the suffixes do not pile
  // up.
  object().SetName(nodeName);
}

void MissionNode::MissionStart() {
  ChainGuard guard(*this);
  if (!guard.ok()) return;
  // Started before its own start hook: initialise first, so it never renames a running node.
  if (!initialised_) MissionInit();
  isActive = true;
  object().SetName(nodeName + kRunningSuffix);
  if (isParent) {
    // A copy: a started child may re-parent or destroy objects.
    std::vector<SceneObject*> children = object().children();
    if (isParallel) {
      for (SceneObject* child : children) {
        if (MissionNode* node = NodeOf(child)) node->MissionStart();
      }
    } else if (!children.empty()) {
      if (MissionNode* node = NodeOf(children.front())) node->MissionStart();
    }
  }
  // Comes after the children are started but does not wait for them to complete.
  if (isAutoComplete) MissionComplete();
}

void MissionNode::MissionComplete() {
  ChainGuard guard(*this);
  if (!guard.ok()) return;
  object().SetName(nodeName + kDoneSuffix);
  isActive = false;
  if (isCompleteParent) {
    // The parent completes, and makes its own jump, before this node jumps.
    if (MissionNode* parent = NodeOf(object().parent())) parent->MissionComplete();
  }
  MissionJump();
}

// Indices count all siblings from 0, with or without a mission node. At index 2 of 4, NEXT gives 3
// and BACK gives 1; at index 3, NEXT gives 4 and the sequence ends. A chosen sibling without a
// node also ends it, as the search does not go on.
void MissionNode::MissionJump() {
  std::span<SceneObject* const> siblings = Siblings();
  int n = static_cast<int>(siblings.size());
  int i = object().siblingIndex();
  int next = -1;
  switch (jumpType) {
    case JumpType::NEXT:
      next = i + 1;
      break;
    case JumpType::BACK:
      next = i - 1;
      break;
    case JumpType::JUMP:
      next = JumpTo;
      break;
  }
  if (next < 0 || next >= n) return;
  if (MissionNode* node = NodeOf(siblings[static_cast<size_t>(next)])) node->MissionStart();
}

// A node without a parent moves among the scene's root objects. The span is a view, so it should
// not be held across calls that change the hierarchy.
std::span<SceneObject* const> MissionNode::Siblings() const {
  if (SceneObject* parent = object().parent()) return parent->children();
  if (Scene* scene = object().scene()) return scene->roots();
  return {};
}

MissionNode* MissionNode::NodeOf(SceneObject* object) {
  return object ? object->GetComponent<MissionNode>() : nullptr;
}

CarParkGameRule* MissionNode::Rule(std::string_view step) const {
  CarParkGameRule* rule = CarParkGameRule::single();
  if (!rule) Log::Error("{}: no level controller to {}; skipped", Path(), step);
  return rule;
}

// Null means the reason has already been logged, so callers just skip the step. The step text
// completes the message, as in "no level controller to add the guide point".
InGameMission* MissionNode::Missions(std::string_view step) const {
  CarParkGameRule* rule = Rule(step);
  if (!rule) return nullptr;
  if (!rule->ingameMission) {
    Log::Error("{}: the level controller has no mission holder to {}; skipped", Path(), step);
    return nullptr;
  }
  return rule->ingameMission.get();
}

void NoUseNode::Describe(Type<NoUseNode>& type) { type.Base<MissionNode>(); }

void NoUseNode::MissionStart() {
  MissionNode::MissionStart();
  // Runs after the base start has returned and released its guard, so a row of these nodes takes
  // one level each.
  MissionComplete();
}

void SuccessNode::Describe(Type<SuccessNode>& type) { type.Base<MissionNode>(); }

void SuccessNode::MissionStart() {
  MissionNode::MissionStart();
  // Posted after the base start and whatever it set off. The node does not complete itself here;
  // that is left to isAutoComplete.
  NotificationCenter::DefaultCenter().PostNotification(this, "MissionComplete");
}

}  // namespace tipper
