#pragma once

#include <fmt/format.h>

#include <string_view>

#include "platform/log_sink.h"

namespace tipper::Log {

/// Formatted log lines: Log::Error("Null Item Of Target Key: ({0}).({1})", type, key).
/// Text that comes from data or the network is passed as an argument, never as
/// the format.
template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kDebug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kWarning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kError, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tipper::Log
