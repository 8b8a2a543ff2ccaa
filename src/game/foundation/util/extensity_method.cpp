/*
 * Supplies stateless helpers: component searches by type name, range and layer tests, object
 * destruction, digit grouping and name ordering. Both searches resolve the name in the runtime's
 * type registry and share one recursive walk, so they visit objects in the same order. The box
 * test is built on the range test, and the name comparison gives the sort template in the header
 * its order.
 */
#include "game/foundation/util/extensity_method.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

/// Walks the tree depth first, the root first; `first` stops at the first match.
void CollectOfType(SceneObject& object, const TypeInfo& type, bool includeInactive, bool first,
                   std::vector<Component*>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!includeInactive && !object.activeInHierarchy()) return;
  for (Component* component : object.components()) {
    if (!component->type().IsA(type)) continue;
    out.push_back(component);
    if (first) return;
  }
  for (SceneObject* child : object.children()) {
    CollectOfType(*child, type, includeInactive, first, out);
    // A non-empty list is the signal to stop, so a search for the first match must start with an
    // empty one.
    if (first && !out.empty()) return;
  }
}

/// Logs an empty name; null when the name is no registered type.
const TypeInfo* TypeNamed(std::string_view typeName) {
  if (typeName.empty()) {
    Log::Error("{}is NUll", typeName);
    return nullptr;
  }
  return Runtime::Get().types().Find(typeName);
}

}  // namespace

// The limit is the smallest step above 0 and the test is strict, so only a difference of exactly 0
// passes. Two equal infinities give false, as their difference is not a number.
bool ExtensityMethod::FloatEqule(float a, float b) { return std::fabs(a - b) < FloatPrecision(); }

std::vector<Component*> ExtensityMethod::GetComponentsInChildren(SceneObject& root,
                                                                 std::string_view typeName,
                                                                 bool includeInactive) {
  std::vector<Component*> found;
  if (const TypeInfo* type = TypeNamed(typeName)) {
    CollectOfType(root, *type, includeInactive, false, found);
  }
  return found;
}

Component* ExtensityMethod::GetComponentInChildren(SceneObject& root,
                                                   std::string_view targetTypeName,
                                                   bool includeInactive) {
  std::vector<Component*> found;
  if (const TypeInfo* type = TypeNamed(targetTypeName)) {
    CollectOfType(root, *type, includeInactive, true, found);
  }
  return found.empty() ? nullptr : found.front();
}

bool ExtensityMethod::isInRange(float value, float minValue, float maxValue, bool ignoreMaxLimit,
                                bool ignoreMinLimit) {
  // The swap comes before the ignore flags are used, so they refer to the smaller and larger
  // bound, not to argument order: (50, 10, 0) with ignoreMaxLimit tests only 50 >= 0.
  if (minValue > maxValue) std::swap(minValue, maxValue);
  return (value >= minValue || ignoreMinLimit) && (value <= maxValue || ignoreMaxLimit);
}

bool ExtensityMethod::IsInRangeWithCheck(Vec3 targetPosition, Vec3 downLeft, Vec3 upRight,
                                         bool ignoreY) {
  return isInRange(targetPosition.x, downLeft.x, upRight.x) &&
         isInRange(targetPosition.z, downLeft.z, upRight.z) &&
         (ignoreY || isInRange(targetPosition.y, downLeft.y, upRight.y));
}

bool ExtensityMethod::IsInLayerMask(const SceneObject& obj, int layerMask) {
  // The mask is shifted as unsigned so that layer 31 does not involve the sign bit. Mask 8 holds
  // layer 3 alone: 8 >> 3 is 1. The layer must lie in 0 to 31.
  return ((static_cast<uint32_t>(layerMask) >> obj.layer()) & 1u) != 0;
}

void ExtensityMethod::DestroyObject(SceneObject* targetObject) {
  if (!targetObject) {
    Log::Error("Destroy Target Object is NULL");
    return;
  }
  if (Runtime::Get().playing()) {
    Destroy(*targetObject);
  } else {
    DestroyImmediate(*targetObject);
  }
}

std::string ExtensityMethod::ToSeparatedNumber(std::string_view targetString,
                                               int targetSeparatedCount,
                                               std::string_view targetSeparatedString) {
  size_t wholeEnd = targetString.rfind('.');
  if (wholeEnd == std::string_view::npos) wholeEnd = targetString.size();
  size_t digitsStart = 0;
  if (!targetString.empty() && (targetString[0] == '-' || targetString[0] == '+')) digitsStart = 1;

  std::string out(targetString.substr(0, digitsStart));
  for (size_t i = digitsStart; i < wholeEnd; ++i) {
    // Characters are numbered from 1 at the right end of the whole part.
    int fromRight = static_cast<int>(wholeEnd - i);
    // With "-123456" and 3, digitsStart is 1 and wholeEnd is 7. At i = 1 fromRight is 6, but the
    // first digit gets no separator; at i = 4 it is 3, which gives "-123,456". The test for 0
    // keeps the remainder from dividing by zero.
    if (i > digitsStart && targetSeparatedCount != 0 && fromRight % targetSeparatedCount == 0) {
      out += targetSeparatedString;
    }
    out += targetString[i];
  }
  out += targetString.substr(wholeEnd);
  return out;
}

// Three passes decide in turn: folded letters, then length, then letter case. So "cab" comes
// before "Cabin" by length and before "Cab" by case, and 0 is returned only for identical names.
int ExtensityMethod::CompareNames(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  size_t shared = std::min(a.size(), b.size());
  for (size_t i = 0; i < shared; ++i) {
    int difference = fold(a[i]) - fold(b[i]);
    if (difference != 0) return difference;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for letter case: lower case first, as a reader expects.
  for (size_t i = 0; i < shared; ++i) {
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  }
  return 0;
}

}  // namespace tipper
