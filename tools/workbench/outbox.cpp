/*
 * Keeps the error lines of the log from construction to destruction and hands each one over once.
 * The log sink points at this object, so it is removed before the object goes.
 */
#include "workbench/outbox.h"

#include "platform/log_sink.h"

namespace tipper {

Outbox::Outbox() {
  sink_ = AddLogSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::kError) errors_.emplace_back(line);
  });
}

Outbox::~Outbox() { RemoveLogSink(sink_); }

std::vector<std::string> Outbox::TakeErrors() {
  std::vector<std::string> taken;
  // Swapping with an empty list empties the store without copying the lines.
  taken.swap(errors_);
  return taken;
}

}  // namespace tipper
