#include "workbench/not_yet.h"

#include <fmt/format.h>

#include <array>

namespace tipper {

namespace {

struct Awaited {
  std::string_view word;
  std::string_view needs;
};

// A part that arrives takes its words out of here and adds them to a command file.
// Every word has arrived for now.
constexpr std::array<Awaited, 0> kAwaited{};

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
