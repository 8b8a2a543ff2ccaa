#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tipper {

/// A local calendar date and wall-clock time.
struct DateTime {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  /// 1 for the first of January.
  int dayOfYear() const;
  /// 0 for Sunday.
  int weekday() const;
  /// Seconds since 1970-01-01T00:00:00 of the same wall clock (no time zone).
  double ToSeconds() const;
  static DateTime FromSeconds(double seconds);
  /// "2026-12-31T23:55:00"
  std::string ToText() const;
  /// Reads "2026-12-31T23:55:00" (a space may stand for the T); nothing for
  /// anything else, a 31st of February included.
  static std::optional<DateTime> Parse(std::string_view text);

  bool operator==(const DateTime&) const = default;
};

/// The local date and time now, as game code reads it: the system's, unless a
/// simulated source is set.
DateTime LocalNow();

/// From now on LocalNow() is `start` moved on by the seconds `elapsed` returns:
/// the workbench's --date, moving with its simulated clock.
void SetSimulatedNow(DateTime start, std::function<double()> elapsed);
/// Back to the system's clock.
void UseSystemNow();

}  // namespace tipper
