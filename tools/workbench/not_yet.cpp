#include "workbench/not_yet.h"

#include <fmt/format.h>

namespace tipper {

namespace {

struct Awaited {
  std::string_view word;
  std::string_view needs;
};

// A part that arrives takes its words out of here and adds them to a command file.
constexpr Awaited kAwaited[] = {
    {"drive", "the test driver, which needs physics and vehicles"},
};

}  // namespace

std::optional<std::string> NotYetAvailable(std::string_view word) {
  for (const Awaited& awaited : kAwaited) {
    if (awaited.word == word) {
      return fmt::format("{} is not available yet: it comes with {}", word, awaited.needs);
    }
  }
  return std::nullopt;
}

}  // namespace tipper
