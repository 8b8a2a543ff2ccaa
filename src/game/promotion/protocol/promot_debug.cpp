/*
 * Stamps each message with the real time since start-up and passes it on to the engine log at
 * info, warning or error level; one application-wide switch decides whether the plain diagnostic
 * lines appear.
 */
#include "game/promotion/protocol/promot_debug.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace tipper {
namespace {

AppStatic<bool> showDebug;

// Without a Runtime the stamp is 0.0 and Time is not asked.
double SecondsSinceStart() { return Runtime::Exists() ? Time::realtimeSinceStartup() : 0.0; }

}  // namespace

std::string PromotDebug::AppendInfo(std::string_view message) {
  return fmt::format("PromotSystem:\t{0} -> Time:{1}", message, SecondsSinceStart());
}

void PromotDebug::Log(std::string_view message) {
  // The switch is tested first, so a silenced line costs no formatting.
  if (*showDebug) tipper::Log::Info("{}", AppendInfo(message));
}

void PromotDebug::PrintMessage(std::string_view message) {
  tipper::Log::Info("{}", AppendInfo(message));
}

void PromotDebug::LogWarning(std::string_view message) {
  tipper::Log::Warning("{}", AppendInfo(message));
}

void PromotDebug::LogError(std::string_view message) {
  tipper::Log::Error("{}", AppendInfo(message));
}

void PromotDebug::LogToDoTestInfo(std::string_view message) {
  tipper::Log::Warning(" <- todo test log -> {}", AppendInfo(message));
}

void PromotDebug::SetDebug(bool flag) { *showDebug = flag; }

bool PromotDebug::showDebugLog() { return *showDebug; }

}  // namespace tipper
