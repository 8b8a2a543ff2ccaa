#pragma once

#include <string>
#include <string_view>

namespace tipper {

/// The promotion client's log lines, each stamped with the real time since
/// start-up. Plain diagnostic lines (Log) appear only while the debug switch is
/// on; messages, warnings and errors always.
class PromotDebug {
 public:
  static constexpr std::string_view WaitForLastOneRequest = "Wait For Last One Request";
  static constexpr std::string_view HasDisablePromot = "Has Disable Promot";
  static constexpr std::string_view HasReachTheEnd = "Has Reach The End";

  static void Log(std::string_view message);
  static void PrintMessage(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogToDoTestInfo(std::string_view message);
  static std::string AppendInfo(std::string_view message);

  static void SetDebug(bool flag);
  static bool showDebugLog();
};

}  // namespace tipper
