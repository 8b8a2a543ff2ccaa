#pragma once

#include <functional>
#include <string_view>

namespace tipper {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

/// Where log lines end up. Standard error always gets them; extra sinks (the
/// workbench's outbox, tests) can listen in. Main thread only.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void WriteLog(LogLevel level, std::string_view line);

/// Returns an id for RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

/// Standard error is on by default; tests and benchmarks may silence it.
void SetLogToStderr(bool on);

}  // namespace tipper
