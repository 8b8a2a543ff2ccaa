/*
 * Reads the line once from left to right, joining plain, escaped and quoted pieces into one word
 * until a blank outside quotes: a"b c"d gives the single word ab cd.
 */
#include "workbench/words.h"

#include <fmt/format.h>

namespace tipper {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Tested only where a word starts, so a#b stays a word.
    if (i == line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && !IsBlank(line[i])) {
      char c = line[i++];
      if (c == '\\') {
        if (i < line.size()) word += line[i++];
      } else if (c == '\'' || c == '"') {
        size_t close = i;
        while (close < line.size() && line[close] != c) {
          // Inside double quotes a backslash keeps only a quote or a backslash.
          if (c == '"' && line[close] == '\\' && close + 1 < line.size() &&
              (line[close + 1] == '"' || line[close + 1] == '\\')) {
            // Stepping past the backslash also hides an escaped quote from the loop's test for the
            // closing one.
            ++close;
          }
          word += line[close++];
        }
        if (close == line.size()) {
          if (error) *error = fmt::format("a quote {} is never closed", c);
          return std::nullopt;
        }
        i = close + 1;
      } else {
        word += c;
      }
    }
    // Empty words are kept: '' still counts as one.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace tipper
