#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tipper::testing_support {

/// The error lines a normal run of the shipped game writes: the promotion
/// server's address ships empty, so its first request fails with its usual
/// line; an analytics event of the first ten seconds says it waits; a second
/// tap on a back button within its interval is refused with a line; the
/// fortieth level's win asks for the record of a level after it, and its Next
/// asks whether that level's key exists.
inline constexpr std::string_view kExpectedErrors[] = {
    "PromotSystem:\tRequestPromotFlagFail:www.Error:no host name",
    "Ignore Double Click",
    "Null Item Of Target Key: (LevelDataRecord).(level41)",
    "Null Item Of Target Key:level41",
};

inline bool IsExpectedError(std::string_view line) {
  for (std::string_view expected : kExpectedErrors) {
    if (line.starts_with(expected)) return true;
  }
  return line.starts_with(" delay ") && line.find("action bacause too early") != line.npos;
}

/// The lines of `errors` that a normal run does not write.
inline std::vector<std::string> UnexpectedErrors(const std::vector<std::string>& errors) {
  std::vector<std::string> out;
  for (const std::string& line : errors) {
    if (!IsExpectedError(line)) out.push_back(line);
  }
  return out;
}

}  // namespace tipper::testing_support
