#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tipper {

/// Options and commands of the workbench that later parts of the game bring:
/// the error that says so, or nothing for a word that is not one of them.
std::optional<std::string> NotYetAvailable(std::string_view word);

}  // namespace tipper
