#include "game/gameplay/input/virtual_axis_lease.h"

namespace tipper {

using Registry = CrossPlatformInputManager;

Registry::AxisRef AcquireVirtualAxis(const std::string& name) {
  if (Registry::AxisExists(name)) return Registry::VirtualAxisReference(name);
  auto axis = std::make_shared<Registry::VirtualAxis>(name);
  Registry::RegisterVirtualAxis(axis);
  return axis;
}

void ReleaseVirtualAxis(const Registry::AxisRef& axis, bool keepWhileShared) {
  if (!axis) return;
  if (!keepWhileShared) {
    axis->Remove();
    return;
  }
  const bool registered = Registry::VirtualAxisReference(axis->name) == axis;
  // Held by the registry and by the caller alone: the caller is the last user.
  constexpr long kRegistryAndCaller = 2;
  if (registered && axis.use_count() <= kRegistryAndCaller) axis->Remove();
}

}  // namespace tipper
