#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "game/ui/lists/rolvane.h"

namespace tipper {

/// A numbered row of a recycling list: its label shows the row's number.
class NumberedCellView : public RolvaneCellView {
 public:
  static void Describe(Type<NumberedCellView>& type);
  void RefreshCellView() override;

  Ref<Text> label;
  /// Written before the row's number.
  std::string prefix = "Row ";
};

/// Feeds a recycling list `count` numbered rows of one template, each
/// `cellSize` canvas units long, for long lists and the widget gallery.
class NumberedListSource : public Component, public IRolvaneDelegate {
 public:
  static void Describe(Type<NumberedListSource>& type);

  Ref<Rolvane> list;
  Ref<NumberedCellView> cellTemplate;
  int count = 100;
  float cellSize = 80;

  int GetNumberOfCells(Rolvane& list) override;
  float GetCellViewSize(Rolvane& list, int dataIndex) override;
  RolvaneCellView* GetCellView(Rolvane& list, int dataIndex, int cellIndex) override;

  void OnStart() override;
};

}  // namespace tipper
