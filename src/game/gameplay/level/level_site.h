#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace tipper {

/// Which map template a level stands on, by the map record its level belongs to.
struct LevelSite {
  static void Describe(Struct<LevelSite>& s);
  bool operator==(const LevelSite&) const = default;

  std::string scene;  ///< a map record's key, as "scene2"
  std::string map;    ///< the map template, as "Map/StoneQuarry"
};

/// The map template of `scene`, or empty when the list names none.
std::string SiteMapOf(std::span<const LevelSite> sites, std::string_view scene);

/// Puts map template `map` where `standing` is, under the same name, and
/// returns it; keeps `standing` (and returns it) when `map` is empty, is the
/// one already there (`standingMap`), or cannot be made.
SceneObject* ReplaceSite(SceneObject& standing, std::string_view standingMap, std::string_view map);

}  // namespace tipper
