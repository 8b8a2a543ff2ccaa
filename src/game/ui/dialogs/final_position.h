#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class Transform;

/// Marks an anchor object by the kind of thing that goes there; the question
/// window goes under the last enabled `FWindow` anchor.
class FinalPosition : public Component {
 public:
  static void Describe(Type<FinalPosition>& type);
  static constexpr const char* kWindowObjectName = "FWindow";

  enum class PositionType : int {
    Money,
    Gold,
    Hp,
    LevelTime,
    ChallengeTime,
    Score,
    Bullet,
    Gun,
    None,
    Oil,
    FWindow,
    CheckPoints,
    TokenKeys,
  };

  static void AddToList(FinalPosition& target);
  static void RemoveFromList(FinalPosition& target);
  /// The anchor of that type enabled last, or null.
  static FinalPosition* GetFinalPosition(PositionType positionType);
  /// The window anchor, else the active object named "FWindow"; null when neither.
  static Transform* GetFWindow();
  static std::vector<FinalPosition*> positionList();

  PositionType positionType = PositionType::Money;

 protected:
  void OnEnable() override { AddToList(*this); }
  void OnDisable() override { RemoveFromList(*this); }

 private:
  static AppStatic<std::vector<Ref<FinalPosition>>> anchors;
};
std::span<const EnumName<FinalPosition::PositionType>> EnumNames(FinalPosition::PositionType);

}  // namespace tipper
