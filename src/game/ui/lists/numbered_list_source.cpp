/*
 * Supplies a recycling list with numbered rows. On start the source registers as the list's
 * delegate; the list then asks it for the row count, the sizes and the cells, and each cell writes
 * its own label from the index it was given.
 */
#include "game/ui/lists/numbered_list_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tipper {

void NumberedCellView::Describe(Type<NumberedCellView>& type) {
  type.Base<RolvaneCellView>()
      .Field("label", &NumberedCellView::label)
      .Field("prefix", &NumberedCellView::prefix);
}

void NumberedCellView::RefreshCellView() {
  // Indexes start at 0 and labels at 1, so index 0 with the default prefix reads "Row 1".
  if (label) label->SetText(fmt::format("{}{}", prefix, dataIndex + 1));
}

void NumberedListSource::Describe(Type<NumberedListSource>& type) {
  type.Field("list", &NumberedListSource::list, Required)
      .Field("cellTemplate", &NumberedListSource::cellTemplate, Required)
      .Field("count", &NumberedListSource::count)
      .Field("cellSize", &NumberedListSource::cellSize);
}

void NumberedListSource::OnStart() {
  if (!list) return;
  if (cellTemplate) cellTemplate->object().SetActive(false);
  list->SetDelegate(this);
}

int NumberedListSource::GetNumberOfCells(Rolvane& /*list*/) {
  // A negative count, or no template to build from, gives an empty list.
  return cellTemplate ? std::max(0, count) : 0;
}

float NumberedListSource::GetCellViewSize(Rolvane& /*list*/, int /*dataIndex*/) {
  return std::max(0.0f, cellSize);
}

RolvaneCellView* NumberedListSource::GetCellView(Rolvane& target, int dataIndex,
                                                 int /*cellIndex*/) {
  if (!cellTemplate) return nullptr;
  // The cast also yields null when the list returns no cell, so both cases end in the error below.
  auto* cell = dynamic_cast<NumberedCellView*>(target.GetCellView(*cellTemplate));
  if (!cell) {
    Log::Error("{}: the cell template is no numbered cell", Path());
    return nullptr;
  }
  cell->parentRolvane = &target;
  // Set before the refresh, which reads it; a reused cell would otherwise show its former number.
  cell->dataIndex = dataIndex;
  cell->RefreshCellView();
  return cell;
}

}  // namespace tipper
