/*
 * Carries figures and notes between processes as tab-separated lines on standard output, and
 * prints the final table. The first field tells the two kinds of line apart, so a reader can sort
 * them before parsing. FigureLine and ParseFigureLine must agree on the number and order of the
 * fields. PrintTable then groups the figures of several runs by key.
 */
#include "report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace tipper {

namespace {

constexpr std::string_view kMarker = "figure";
constexpr std::string_view kNote = "note";
constexpr char kSeparator = '\t';

// Adjacent tabs give an empty part, so a figure without a unit still has all its fields. The parts
// point into the line and must not outlive it.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = line.find(kSeparator, start);
    parts.push_back(line.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

/// Whole figures as whole numbers, small ones to three significant digits.
std::string Shown(double value) {
  // 250.4 shows as 250, 12.34 as 12.3 and 0.1234 as 0.123.
  if (std::abs(value) >= 100 || value == std::floor(value)) return fmt::format("{:.0f}", value);
  if (std::abs(value) >= 10) return fmt::format("{:.1f}", value);
  return fmt::format("{:.3g}", value);
}

}  // namespace

void Note(std::string_view text) {
  std::printf("%s\t%.*s\n", std::string(kNote).c_str(), static_cast<int>(text.size()), text.data());
  // Output to a pipe is buffered in blocks; flushing hands the note over at once, even if the
  // process dies later.
  std::fflush(stdout);
}

bool IsNoteLine(std::string_view line) {
  // The length is checked before the separator is read, so a bare "note" is refused, as is a
  // longer word that begins with it.
  return line.starts_with(kNote) && line.size() > kNote.size() && line[kNote.size()] == kSeparator;
}

// Only for lines that IsNoteLine accepts: substr throws on anything shorter than the prefix. The
// result points into the line.
std::string_view NoteOf(std::string_view line) { return line.substr(kNote.size() + 1); }

std::string FigureLine(const Figure& f) {
  // Nothing is escaped, so key, unit and label must hold no tab: one more would make eight parts,
  // which ParseFigureLine refuses.
  return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", kMarker, f.key, f.value, f.unit, f.target,
                     f.higherIsBetter ? ">=" : "<=", f.label);
}

std::optional<Figure> ParseFigureLine(std::string_view line) {
  std::vector<std::string_view> parts = Split(line);
  constexpr size_t kParts = 7;
  if (parts.size() != kParts || parts[0] != kMarker) return std::nullopt;
  Figure f;
  f.key = parts[1];
  f.value = std::strtod(std::string(parts[2]).c_str(), nullptr);
  f.unit = parts[3];
  f.target = std::strtod(std::string(parts[4]).c_str(), nullptr);
  f.higherIsBetter = parts[5] == ">=";
  f.label = parts[6];
  return f;
}

void PrintTable(const std::vector<Figure>& figures, int runs) {
  // The map sorts by key, so the order of first appearance is kept separately.
  std::vector<std::string> order;
  std::map<std::string, std::vector<Figure>> byKey;
  for (const Figure& f : figures) {
    if (!byKey.contains(f.key)) order.push_back(f.key);
    byKey[f.key].push_back(f);
  }
  std::printf("%-58s %10s %10s %10s  %s\n", "figure", "best", "median", "target", "runs");
  for (const std::string& key : order) {
    std::vector<Figure>& all = byKey[key];
    const Figure& first = all.front();
    std::vector<double> values;
    for (const Figure& f : all) values.push_back(f.value);
    std::sort(values.begin(), values.end());
    const double best = first.higherIsBetter ? values.back() : values.front();
    // Four values average those at 1 and 2; with three, both indexes are 1.
    const double median = (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
    // The best run decides, not the median. Target, unit and direction come from the key's first
    // figure.
    const bool reached = first.higherIsBetter ? best >= first.target : best <= first.target;
    const std::string unit = first.unit.empty() ? "" : " " + first.unit;
    std::printf("%-58s %10s %10s %10s  %zu/%d%s\n", first.label.c_str(),
                (Shown(best) + unit).c_str(), (Shown(median) + unit).c_str(),
                ((first.higherIsBetter ? ">=" : "<=") + Shown(first.target) + unit).c_str(),
                all.size(), runs, reached ? "" : "  short");
  }
}

}  // namespace tipper
