/*
 * Turns each event into one text line, remembers it in memory and, while collection is on, appends
 * it to a size-bounded file. The global pointer is only borrowed: nothing here deletes it.
 */
#include "platform/analytics.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace tipper {

namespace {
Analytics* current = nullptr;
}  // namespace

Analytics* AnalyticsOut() { return current; }
void SetAnalyticsOut(Analytics* analytics) { current = analytics; }

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void FileAnalytics::Send(std::string_view name, std::string_view parameterName,
                         int64_t parameterValue) {
  std::string line = parameterName.empty()
                         ? std::string(name)
                         : fmt::format("{} {}={}", name, parameterName, parameterValue);
  // Kept even while collection is off, so TakeSent also returns events that never reached the
  // file.
  sent_.push_back(line);
  if (enabled_) Write(line);
}

void FileAnalytics::Write(const std::string& line) {
  if (file_.empty()) return;
  std::error_code error;
  // The added 1 is the newline. The rename replaces an earlier ".1", so at most one older file
  // remains.
  if (std::filesystem::exists(file_, error) &&
      std::filesystem::file_size(file_, error) + line.size() + 1 > kMaxFileBytes) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, error);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
}

std::vector<std::string> FileAnalytics::TakeSent() { return std::exchange(sent_, {}); }

}  // namespace tipper
