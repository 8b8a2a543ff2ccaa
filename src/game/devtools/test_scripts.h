#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/render/material.h"

namespace tipper {

/// Sends its body off along x at 10 m/s when it starts.
class Ctrl : public Component {
 public:
  static void Describe(Type<Ctrl>& type);
  static constexpr Vec3 kLaunch{10, 0, 0};  ///< metres a second

  Vec3 speed{0};   ///< not read
  Vec3 target{0};  ///< not read

 private:
  void OnStart() override;
};

/// Scrolls a conveyor belt's picture; y wraps back to 0 past ±1.
class Test : public Component {
 public:
  static void Describe(Type<Test>& type);

  MaterialRef aa;
  Vec2 saveBeltMaterialOffset{0};
  Vec2 currentBeltMaterialOffset{0};
  Vec2 beltOffsetMoveSpeed{0};  ///< texture units a second

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
};

/// Logs the angle between its forward direction and another's.
class Test02 : public Component {
 public:
  static void Describe(Type<Test02>& type);
  /// Degrees between the two forward directions.
  float Angle() const;

  Ref<Transform> obj;

 private:
  void OnStart() override;
};

/// Four drawn buttons switch between three kinds of snowfall.
class Snow : public Component {
 public:
  static void Describe(Type<Snow>& type);
  /// Only the `index`th of the three is on; another index turns all off.
  void Only(int index);

  Ref<SceneObject> Blizzard;
  Ref<SceneObject> FastSnow;
  Ref<SceneObject> FluffySnow;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Finds the components of a type name in its object and children.
class DemoScript1 : public Component {
 public:
  static void Describe(Type<DemoScript1>& type);

  bool includeInactive = false;
  std::string targetTypeName;
  std::vector<Ref<Component>> list;
  Ref<Component> current;

 private:
  void OnStart() override;
};

/// Keeps its object across scene loads; `sas` clears away every "Tree".
class Dontde : public Component {
 public:
  static void Describe(Type<Dontde>& type);
  void sas();

 private:
  void OnStart() override;
};

/// Opens the daily bonus, and moves its last claim a day further back each
/// time, so each next day can be tried without waiting.
class DailyBonusExample : public Component {
 public:
  static void Describe(Type<DailyBonusExample>& type);
  static constexpr const char* kTemplate = "DailyBonusCanvas";

  void OnOpen();
  void OneDayLater();

  int d = 0;  ///< days already stepped back
};

/// Placeholders that carry settings only.
class DemoScript2 : public Component {
 public:
  static void Describe(Type<DemoScript2>&) {}
};
class MultipleTemplatesManager : public Component {
 public:
  static void Describe(Type<MultipleTemplatesManager>&) {}
};
class DataFillHelper : public Component {
 public:
  static void Describe(Type<DataFillHelper>& type);
  std::string sourceText;
  std::string resultText;
};
class SetScreen : public Component {
 public:
  static void Describe(Type<SetScreen>& type);
  void SetResolutionTo800X480Ratio() {}
  void setDesignContentScale() {}
  int scaleWidth = 0;
  int scaleHeight = 0;
};

}  // namespace tipper
