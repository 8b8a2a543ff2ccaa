/*
 * Passes a component's enabling, delayed calls and routines on to the Runtime, which is handed the
 * component itself as their owner. Names and paths come from the object it is attached to. The
 * base frame hooks run only for types that don't override them, and use that to switch themselves
 * off.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

Component::~Component() = default;

// Needs an attached component, as name() does; Path() and isActiveAndEnabled() also work on a
// detached one.
Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const { return object_->name(); }

std::string Component::Path() const {
  return (object_ ? object_->Path() : std::string("(detached)")) + ":" +
         (type_ ? type_->name() : std::string("?"));
}

void Component::SetEnabled(bool enabled) { Runtime::Get().SetComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

// The flag sits on the type, so one call ends the hook for all its components. An override must
// not call this base version.
void Component::OnFrame() {
  type_->wantsFrame = false;
  Runtime::Get().StopHook(*this, HookKind::kFrame);
}

void Component::OnLateFrame() {
  type_->wantsLateFrame = false;
  Runtime::Get().StopHook(*this, HookKind::kLateFrame);
}

void Component::OnPhysicsStep() {
  type_->wantsPhysicsStep = false;
  Runtime::Get().StopHook(*this, HookKind::kPhysicsStep);
}

void Component::Invoke(std::string_view name, float seconds) {
  // The period of -1 marks a call that does not repeat.
  Runtime::Get().AddInvoke(*this, std::string(name), seconds, -1);
}

void Component::InvokeRepeating(std::string_view name, float seconds, float period) {
  Runtime::Get().AddInvoke(*this, std::string(name), seconds, period);
}

void Component::CancelInvoke() { Runtime::Get().CancelInvokes(*this, ""); }

void Component::CancelInvoke(std::string_view name) {
  // CancelInvoke() passes "" to drop every call, so an empty name is replaced before it can mean
  // that.
  Runtime::Get().CancelInvokes(*this, name.empty() ? std::string_view("\x01") : name);
}

bool Component::IsInvoking(std::string_view name) const {
  return Runtime::Get().IsInvoking(*this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
  return Runtime::Get().AddRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Runtime::Get().StopRoutine(id); }

void Component::StopAllRoutines() { Runtime::Get().StopRoutines(*this); }

namespace detail {

const TypeInfo& TypeOf(std::type_index type) {
  const TypeInfo* info = Runtime::Get().types().Find(type);
  if (!info) throw std::logic_error(std::string("component type not registered: ") + type.name());
  return *info;
}

}  // namespace detail
}  // namespace tipper
