/*
 * Keeps one app-wide list of the enabled anchors and looks them up by type. Enabling a component
 * appends it and disabling removes it, so list order is enabling order and a search from the back
 * finds the newest. The window lookup builds on that search and falls back to an object found by
 * name.
 */
#include "game/ui/dialogs/final_position.h"

#include <algorithm>

#include "engine/core/object.h"

namespace tipper {

namespace {
using P = FinalPosition::PositionType;
constexpr EnumName<P> kPositionNames[] = {
    {"Money", P::Money},
    {"Gold", P::Gold},
    {"Hp", P::Hp},
    {"LevelTime", P::LevelTime},
    {"ChallengeTime", P::ChallengeTime},
    {"Score", P::Score},
    {"Bullet", P::Bullet},
    {"Gun", P::Gun},
    {"None", P::None},
    {"Oil", P::Oil},
    {"FWindow", P::FWindow},
    {"CheckPoints", P::CheckPoints},
    {"TokenKeys", P::TokenKeys},
};
}  // namespace

std::span<const EnumName<FinalPosition::PositionType>> EnumNames(FinalPosition::PositionType) {
  return kPositionNames;
}

AppStatic<std::vector<Ref<FinalPosition>>> FinalPosition::anchors;

void FinalPosition::Describe(Type<FinalPosition>& type) {
  type.Field("positionType", &FinalPosition::positionType);
}

// An anchor already listed keeps its place; only disabling and enabling it again moves it to the
// end.
void FinalPosition::AddToList(FinalPosition& target) {
  auto& list = anchors.get();
  if (std::find(list.begin(), list.end(), &target) == list.end()) list.emplace_back(&target);
}

void FinalPosition::RemoveFromList(FinalPosition& target) {
  std::erase(anchors.get(), Ref<FinalPosition>(&target));
}

std::vector<FinalPosition*> FinalPosition::positionList() {
  std::vector<FinalPosition*> out;
  for (const Ref<FinalPosition>& p : anchors.get()) {
    if (p) out.push_back(p.get());
  }
  return out;
}

// With FWindow anchors A, then C enabled, C is returned; once C is disabled, A is found again.
// Refs that test false are skipped.
FinalPosition* FinalPosition::GetFinalPosition(PositionType positionType) {
  const auto& list = anchors.get();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it && (*it)->positionType == positionType) return it->get();
  }
  return nullptr;
}

Transform* FinalPosition::GetFWindow() {
  if (FinalPosition* anchor = GetFinalPosition(PositionType::FWindow)) return &anchor->transform();
  SceneObject* named = FindObject(kWindowObjectName);
  return named ? &named->transform() : nullptr;
}

}  // namespace tipper
