/*
 * Registers a log sink when built and removes it when destroyed; in between, the sink copies lines
 * into two public lists that a test can search, count or clear.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/log_sink.h"

namespace tipper {

/// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = AddLogSink([this](LogLevel level, std::string_view line) {
      lines.emplace_back(line);
      if (level == LogLevel::kError) errors.emplace_back(line);
    });
  }
  ~LogCapture() { RemoveLogSink(id_); }
  // The sink's lambda holds this object's address, so a copy would share an id_ whose sink fills
  // the first object.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Counts lines, not occurrences: a line holding the text twice adds one.
  int Count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  void Clear() {
    lines.clear();
    errors.clear();
  }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  int id_;
};

}  // namespace tipper
