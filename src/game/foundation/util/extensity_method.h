#pragma once

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class Component;
class SceneObject;

/// Small shared operations. No state.
class ExtensityMethod {
 public:
  /// Whether keyboard input steers instead of the on-screen controls. On the
  /// Linux desktop the on-screen controls steer, and keys press them, so false.
  static constexpr bool PcPlatform() { return false; }

  /// The smallest positive float (about 1.4e-45).
  static constexpr float FloatPrecision() { return std::numeric_limits<float>::denorm_min(); }
  /// In effect true only for equal values; false when either is not a number.
  static bool FloatEqule(float a, float b);

  /// Every component of the type named `typeName` (or derived from it) on
  /// `root` and below: the root's first, then each child's subtree in order.
  /// Inactive objects and their subtrees count only with `includeInactive`.
  static std::vector<Component*> GetComponentsInChildren(SceneObject& root,
                                                         std::string_view typeName,
                                                         bool includeInactive);
  /// The first such component, or null.
  static Component* GetComponentInChildren(SceneObject& root, std::string_view targetTypeName,
                                           bool includeInactive);

  /// Both bounds inclusive, given in either order.
  static bool isInRange(float value, float minValue, float maxValue, bool ignoreMaxLimit = false,
                        bool ignoreMinLimit = false);
  /// Inside the box spanned by two corners given in any order; y is skipped
  /// with `ignoreY`.
  static bool IsInRangeWithCheck(Vec3 targetPosition, Vec3 downLeft, Vec3 upRight, bool ignoreY);
  static bool IsInLayerMask(const SceneObject& obj, int layerMask);

  /// At the end of the frame while playing, else at once.
  static void DestroyObject(SceneObject* targetObject);

  /// Inserts `targetSeparatedString` before every `targetSeparatedCount`-th
  /// character of the whole part counted from its right, never first:
  /// ("1234567.5", 3, ",") gives "1,234,567.5". A leading sign is kept apart.
  static std::string ToSeparatedNumber(std::string_view targetString, int targetSeparatedCount,
                                       std::string_view targetSeparatedString);

  /// Sorts objects or components (pointers or Refs) by name, letter case
  /// mattering only between names that are otherwise equal; descending when
  /// `decrease`. Missing entries sort as empty names.
  template <class List>
  static void SortByName(List& list, bool decrease);

  /// Removes missing and destroyed entries, keeping the order of the rest.
  template <class T>
  static void ClearNullItem(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
  }

  /// The name order SortByName uses: negative, 0 or positive.
  static int CompareNames(std::string_view a, std::string_view b);

 private:
  template <class P>
  static std::string_view NameOf(const P& entry) {
    if (!entry) return {};
    return entry->name();
  }
};

template <class List>
void ExtensityMethod::SortByName(List& list, bool decrease) {
  std::sort(list.begin(), list.end(), [decrease](const auto& a, const auto& b) {
    int order = CompareNames(NameOf(a), NameOf(b));
    return decrease ? order > 0 : order < 0;
  });
}

}  // namespace tipper
