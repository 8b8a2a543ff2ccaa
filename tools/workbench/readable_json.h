#pragma once

#include <string>

#include "engine/core/json.h"

namespace tipper {

/// JSON as people write templates: a member a line, indented by two, and lists
/// of plain values (a position, a colour) kept on one line.
std::string ReadableJson(const Json& value);

}  // namespace tipper
