#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// One measured figure and the figure it should reach.
struct Figure {
  std::string key;    ///< the same in every run, so runs can be put together
  std::string label;  ///< what a reader sees
  double value = 0;
  std::string unit;
  double target = 0;
  bool higherIsBetter = false;
};

/// A line of detail for the reader, handed to the parent with the figures.
void Note(std::string_view text);
bool IsNoteLine(std::string_view line);
std::string_view NoteOf(std::string_view line);

/// One line a child run hands its parent.
std::string FigureLine(const Figure& figure);
std::optional<Figure> ParseFigureLine(std::string_view line);

/// The figures of several runs of the same measurements: the best and the
/// median of each, against its target, in the order they first came.
void PrintTable(const std::vector<Figure>& figures, int runs);

}  // namespace tipper
