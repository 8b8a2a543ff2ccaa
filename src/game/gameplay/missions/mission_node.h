#pragma once

#include <span>
#include <string>

#include "game/gameplay/missions/easy_prefab_ex_data.h"

namespace tipper {

class CarParkGameRule;
class InGameMission;

/// One node of a level's mission tree; the tree is the object hierarchy. A node
/// starts its children when it is a parent, completes its parent when asked to,
/// and starts a sibling after it completes.
class MissionNode : public EasyPrefabExData {
 public:
  static void Describe(Type<MissionNode>& type);

  enum class JumpType { NEXT = 0, BACK = 1, JUMP = 2 };
  static constexpr const char* kJumpTypeName = "MissionNode.JumpType";
  static constexpr const char* kRunningSuffix = "--Running...";
  static constexpr const char* kDoneSuffix = "--Done";

  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
  virtual void MissionInit();
  virtual void MissionStart();
  virtual void MissionComplete();
  void MissionJump();

  bool isParent = false;          ///< starting it starts its children
  bool isParallel = false;        ///< with isParent: all children at once
  bool isAutoComplete = false;    ///< completes as soon as it has started
  bool isCompleteParent = false;  ///< completing it completes its parent node
  std::string nodeName;           ///< empty: the object's name when initialised
  bool isActive = false;          ///< started and not yet completed
  JumpType jumpType = JumpType::NEXT;
  int JumpTo = 0;  ///< sibling index for JUMP

 protected:
  void OnStart() override;
  /// The level controller; null, with the step logged, when the scene has none.
  CarParkGameRule* Rule(std::string_view step) const;
  /// The level's mission holder through the controller; null, logged, when absent.
  InGameMission* Missions(std::string_view step) const;
  /// Runs before its first frame unless started earlier; the base initialises the node.
  virtual void OnFirstEnable() { MissionInit(); }

 private:
  static MissionNode* NodeOf(SceneObject* object);
  std::span<SceneObject* const> Siblings() const;
  bool initialised_ = false;
};

constexpr EnumName<MissionNode::JumpType> kJumpTypeNames[] = {
    {"NEXT", MissionNode::JumpType::NEXT},
    {"BACK", MissionNode::JumpType::BACK},
    {"JUMP", MissionNode::JumpType::JUMP}};
constexpr std::span<const EnumName<MissionNode::JumpType>> EnumNames(MissionNode::JumpType) {
  return kJumpTypeNames;
}

/// A pass-through or grouping node: completes as soon as it starts.
class NoUseNode : public MissionNode {
 public:
  static void Describe(Type<NoUseNode>& type);
  void MissionStart() override;
};

/// Wins the level: posts "MissionComplete" when it starts, and stays active.
class SuccessNode : public MissionNode {
 public:
  static void Describe(Type<SuccessNode>& type);
  void MissionStart() override;
};

}  // namespace tipper
