/*
 * Sends each log line to standard error, unless that is silenced, and then to the added sinks in
 * the order they were added. The functions share one Sinks object without a lock, so they rely on
 * being called from one thread.
 */
#include "platform/log_sink.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace tipper {
namespace {

struct Sinks {
  std::vector<std::pair<int, LogSink>> list;
  int nextId = 1;
  bool toStderr = true;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Sinks& AllSinks() {
  static Sinks sinks;
  return sinks;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "";
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
  Sinks& sinks = AllSinks();
  if (sinks.toStderr) {
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  }
  // A sink may remove itself while it runs: walk a copy.
  auto list = sinks.list;
  // A sink removed by an earlier one still gets this line; one added meanwhile waits for the next
  // WriteLog.
  for (auto& [id, sink] : list) sink(level, line);
}

int AddLogSink(LogSink sink) {
  Sinks& sinks = AllSinks();
  // Ids count up from 1 and are not reused, so a stale id cannot remove a newer sink.
  int id = sinks.nextId++;
  sinks.list.emplace_back(id, std::move(sink));
  return id;
}

void RemoveLogSink(int id) {
  auto& list = AllSinks().list;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void SetLogToStderr(bool on) { AllSinks().toStderr = on; }

}  // namespace tipper
