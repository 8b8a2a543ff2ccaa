#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class PromotScrollListPagePoint;
class RectTransform;
class SceneObject;
class Transform;

/// A window of a few page dots: the strip of dots slides by whole steps so
/// the current page's dot stays inside, and an arrow at either end shows
/// while dots are hidden beyond it.
class PromotScrollListPagePointArea : public Component {
 public:
  static void Describe(Type<PromotScrollListPagePointArea>& type);

  enum class Axis : int { Horizontal = 0, Vertical = 1 };

  /// Centres the dots, finds their axis and sizes this window to fit
  /// `displayCount` of them.
  void InitPointRange();
  /// Slides the strip to the current page and hides the dots beyond the ends.
  void FreshPointState();
  static void ToggleItem(SceneObject* item, bool flag);

  int displayCount = 6;  ///< dots visible at once
  Ref<SceneObject> minArrowFlag;
  Ref<Transform> minHidePoint;  ///< the start arrow's own when unset
  Ref<SceneObject> maxArrowFlag;
  Ref<Transform> maxHidePoint;  ///< the end arrow's own when unset
  Ref<PromotScrollListPagePoint> pagePoint;
  Ref<RectTransform> pageRect;  ///< the strip moved; the dots' own when unset

  Axis axisDirection = Axis::Horizontal;
  float pointOffset = 0;  ///< canvas units from one dot to the next
  float maxOffset = 0;    ///< strip position with the first dot at the window's start
  float localOffset = 0;
  int countOffset = 0;  ///< pages beyond the window
  float minLocalPosition = 0;
  float maxLocalPosition = 0;
  Vec3 minPosition{0};
  Vec3 maxPosition{0};

 private:
  void OnStart() override { InitPointRange(); }
  void OnFrame() override { FreshPointState(); }
  RectTransform* DotsRect() const;
  void HideBeyondEnds();
};

}  // namespace tipper
