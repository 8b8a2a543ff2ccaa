#include "game/services/year_stamp.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/date_time.h"

namespace tipper::YearStamp {

double Now() {
  DateTime now = LocalNow();
  return now.dayOfYear() * kSecondsPerDay + now.hour * 3600.0 + now.minute * 60.0 + now.second +
         now.millisecond / 1000.0;
}

std::string ToText(double stamp) { return fmt::format("{}", stamp); }

std::optional<double> Parse(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

float Remaining(double end, double now) { return static_cast<float>(end - now); }

bool WaitOver(double end, double now, double waitSeconds) {
  float left = Remaining(end, now);
  return left <= 0 || left > waitSeconds;
}

}  // namespace tipper::YearStamp
