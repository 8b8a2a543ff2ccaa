#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// Splits a command line into words as a shell does: blanks separate words;
/// 'single quotes' keep everything; "double quotes" keep everything but \" and
/// \\; a backslash outside quotes keeps the next character; a word that starts
/// with # begins a comment. Nothing, with the reason in `error`, for an open quote.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error);

}  // namespace tipper
