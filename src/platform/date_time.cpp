/*
 * Converts between calendar fields and a count of seconds, and supplies the local time from the
 * system clock or a simulated source. Day arithmetic goes through std::chrono's sys_days, used
 * purely as a day count with no time zone applied. SetSimulatedNow stores a start in seconds and a
 * function; LocalNow then adds what the function returns and turns the sum back into fields. That
 * source is one static object without a lock, so callers must not switch it while another thread
 * reads the time.
 */
#include "platform/date_time.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tipper {

namespace {

namespace chrono = std::chrono;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kMillisecondsPerSecond = 1000;
constexpr long kNanosecondsPerMillisecond = 1000000;

// Builds the date without checking it: a day the month lacks is accepted here, and Parse relies on
// ok() to refuse it.
chrono::year_month_day DateOf(const DateTime& t) {
  return chrono::year_month_day(chrono::year(t.year), chrono::month(static_cast<unsigned>(t.month)),
                                chrono::day(static_cast<unsigned>(t.day)));
}

struct Simulated {
  bool on = false;
  double startSeconds = 0;
  std::function<double()> elapsed;
};

Simulated& Source() {
  static Simulated source;
  return source;
}

DateTime SystemNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  DateTime t;
  // tm counts years from 1900 and months from 0.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second reads as the last ordinary one.
  t.second = std::min(local.tm_sec, kSecondsPerMinute - 1);
  t.millisecond = static_cast<int>(now.tv_nsec / kNanosecondsPerMillisecond);
  return t;
}

}  // namespace

int DateTime::dayOfYear() const {
  chrono::sys_days date(DateOf(*this));
  chrono::sys_days first(
      chrono::year_month_day(chrono::year(year), chrono::January, chrono::day(1)));
  // The first of January is a difference of 0, hence the 1: the first of February gives 31 + 1 =
  // 32.
  return static_cast<int>((date - first).count()) + 1;
}

int DateTime::weekday() const {
  return static_cast<int>(chrono::weekday(chrono::sys_days(DateOf(*this))).c_encoding());
}

double DateTime::ToSeconds() const {
  double days = static_cast<double>(chrono::sys_days(DateOf(*this)).time_since_epoch().count());
  int secondsOfDay = hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
  return days * kSecondsPerDay + secondsOfDay +
         millisecond / static_cast<double>(kMillisecondsPerSecond);
}

DateTime DateTime::FromSeconds(double seconds) {
  // Whole milliseconds first, so 0.9995 s does not print as second 0, millisecond 1000.
  auto total = static_cast<long long>(std::floor(seconds * kMillisecondsPerSecond + 0.5));
  long long perDay = static_cast<long long>(kSecondsPerDay) * kMillisecondsPerSecond;
  // Rounds down for times before 1970, where plain division would round toward zero. A total of -1
  // ms gives day -1 and a rest of 86399999 ms, which is 23:59:59.999 on 1969-12-31.
  long long days = total >= 0 ? total / perDay : -((-total + perDay - 1) / perDay);
  long long rest = total - days * perDay;
  chrono::year_month_day date{chrono::sys_days(chrono::days(days))};
  DateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.millisecond = static_cast<int>(rest % kMillisecondsPerSecond);
  long long secondsOfDay = rest / kMillisecondsPerSecond;
  t.hour = static_cast<int>(secondsOfDay / kSecondsPerHour);
  t.minute = static_cast<int>(secondsOfDay % kSecondsPerHour / kSecondsPerMinute);
  t.second = static_cast<int>(secondsOfDay % kSecondsPerMinute);
  return t;
}

std::string DateTime::ToText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  constexpr size_t kLength = 19;  // 2026-12-31T23:55:00
  if (text.size() != kLength) return std::nullopt;
  // Takes ASCII digits only, so a sign or blank inside a field fails the parse.
  auto digits = [&](size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  DateTime t;
  // The length test above makes these fixed positions readable.
  bool shaped = text[4] == '-' && text[7] == '-' && (text[10] == 'T' || text[10] == ' ') &&
                text[13] == ':' && text[16] == ':';
  if (!shaped || !digits(0, 4, t.year) || !digits(5, 2, t.month) || !digits(8, 2, t.day) ||
      !digits(11, 2, t.hour) || !digits(14, 2, t.minute) || !digits(17, 2, t.second)) {
    return std::nullopt;
  }
  // ok() checks the day against the month and leap year: 2026-02-29 is refused, 2028-02-29
  // accepted.
  if (t.month < 1 || t.month > 12 || !DateOf(t).ok()) return std::nullopt;
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

DateTime LocalNow() {
  Simulated& source = Source();
  if (!source.on) return SystemNow();
  return DateTime::FromSeconds(source.startSeconds + source.elapsed());
}

void SetSimulatedNow(DateTime start, std::function<double()> elapsed) {
  Simulated& source = Source();
  source.on = true;
  source.startSeconds = start.ToSeconds();
  source.elapsed = std::move(elapsed);
}

// Replacing the whole object also releases the stored function and whatever it captured.
void UseSystemNow() { Source() = Simulated{}; }

}  // namespace tipper
