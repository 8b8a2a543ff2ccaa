#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// Where analytics events go. A port replaces the implementation; the game
/// builds names and hands them over here only.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SetCollectionEnabled(bool on) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetSessionTimeout(int minutes) = 0;
  /// An event without parameters when `parameterName` is empty.
  virtual void Send(std::string_view name, std::string_view parameterName,
                    int64_t parameterValue) = 0;
};

/// Analytics kept on this machine: one line an event in a file of bounded
/// size (the older half moves aside when it is full). Nothing leaves the
/// machine. The names sent are also kept for TakeSent.
class FileAnalytics : public Analytics {
 public:
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{512} * 1024;

  explicit FileAnalytics(std::filesystem::path file);

  void SetCollectionEnabled(bool on) override { enabled_ = on; }
  void SetUserProperty(std::string_view, std::string_view) override {}
  void SetUserId(std::string_view) override {}
  void SetSessionTimeout(int) override {}
  void Send(std::string_view name, std::string_view parameterName, int64_t parameterValue) override;

  /// The events sent since last asked, as "name" or "name parameter=value".
  std::vector<std::string> TakeSent();

 private:
  void Write(const std::string& line);

  std::filesystem::path file_;
  bool enabled_ = true;
  std::vector<std::string> sent_;
};

/// The analytics in use; the app sets it. Absent in bare tests.
Analytics* AnalyticsOut();
void SetAnalyticsOut(Analytics* analytics);

}  // namespace tipper
