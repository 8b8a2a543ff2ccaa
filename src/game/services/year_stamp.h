#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tipper {

/// Seconds-of-year stamps: the day of the year (1 to 366) times 86400 plus the
/// seconds since local midnight. They carry no year, so a wait that spans New
/// Year or a clock set back is judged by its length (see WaitOver).
namespace YearStamp {

inline constexpr double kSecondsPerDay = 86400;

/// The stamp of the local clock now.
double Now();
/// Decimal text of a stamp, as the saved waits keep it.
std::string ToText(double stamp);
/// The stamp in a saved text; nothing for an unreadable one.
std::optional<double> Parse(std::string_view text);
/// Seconds left until `end`, seen from `now`, in single precision.
float Remaining(double end, double now);
/// Whether a wait of `waitSeconds` that ends at `end` is over at `now`: when
/// nothing is left, or more is left than the wait's length (the year turned
/// or the clock went back).
bool WaitOver(double end, double now, double waitSeconds);

}  // namespace YearStamp

}  // namespace tipper
