#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ui/panels/widget.h"

namespace tipper::Velmora::Widget {

/// One row of the panel table.
struct WidgetData {
  static void Describe(Struct<WidgetData>& s);
  WidgetName Id = WidgetName::None;
  std::string perfabPath;   ///< template path of the panel
  bool PoolOnLoad = false;  ///< instances are kept for reuse
  bool dialogWidget = false;
  bool operator==(const WidgetData&) const = default;
};

/// The panel table: the template "WidgetDatabase" carries one on its root.
class WidgetDatabase : public Component {
 public:
  static void Describe(Type<WidgetDatabase>& type);
  static constexpr const char* kTemplatePath = "WidgetDatabase";

  /// The packaged table, or null when it cannot be loaded.
  static const WidgetDatabase* Load();

  void Add(const WidgetData& row) { database.push_back(row); }
  void Remove(const WidgetData& row);
  void RemoveAt(int index);
  int COUNT() const { return static_cast<int>(database.size()); }
  /// The row at `index`, or null outside the table.
  const WidgetData* GameUI(int index) const;
  void SortAlphabeticallyAtoZ();
  const std::vector<WidgetData>& GetDatabase() const { return database; }

  std::vector<WidgetData> database;
};

/// A push request as a button stores it.
struct WidgetPushData {
  static void Describe(Struct<WidgetPushData>& s);
  WidgetPushData() = default;
  explicit WidgetPushData(WidgetName id, bool isPlayHideTween = true, bool lastActive = false,
                          bool lastInteractive = false, bool firstChild = false,
                          bool isPlayShowTween = true)
      : id(id),
        isPlayHideTween(isPlayHideTween),
        lastActive(lastActive),
        lastInteractive(lastInteractive),
        firstChild(firstChild),
        isPlayShowTween(isPlayShowTween) {}

  /// Pushes the request on the scene's panel stack; the panel, or null.
  class Widget* Push() const;
  std::string ToString() const;
  bool operator==(const WidgetPushData&) const = default;

  WidgetName compositieId = WidgetName::None;
  WidgetName id = WidgetName::None;
  bool isPlayHideTween = true;
  bool lastActive = false;
  bool lastInteractive = false;
  bool firstChild = false;
  bool isPlayShowTween = true;
};

}  // namespace tipper::Velmora::Widget
