/*
 * Eases one virtual axis toward the end chosen by two held halves. The four operations only record
 * which halves are down and which was pressed last; OnFrame turns that into a target and writes
 * the axis. The axis is taken from the registry on enable and given back on disable.
 */
#include "game/gameplay/input/mobile_button_dir_handle.h"

#include "engine/core/maths.h"
#include "engine/core/runtime.h"
#include "game/gameplay/input/virtual_axis_lease.h"

namespace tipper {

void MobileButtonDirHandle::Describe(Type<MobileButtonDirHandle>& type) {
  type.Field("axisName", &MobileButtonDirHandle::axisName)
      .Field("axisValue", &MobileButtonDirHandle::axisValue)
      .Field("responseSpeed", &MobileButtonDirHandle::responseSpeed)
      .Field("returnToCentreSpeed", &MobileButtonDirHandle::returnToCentreSpeed)
      .Field("isDown", &MobileButtonDirHandle::isDown)
      .Field("keepSharedAxis", &MobileButtonDirHandle::keepSharedAxis)
      .Field("nowValue", &MobileButtonDirHandle::nowValue)
      .Field("isAdd", &MobileButtonDirHandle::isAdd)
      .Field("isSub", &MobileButtonDirHandle::isSub)
      .Field("lastDir", &MobileButtonDirHandle::lastDir)
      .Operation("OnAddDown", &MobileButtonDirHandle::OnAddDown)
      .Operation("OnAddUp", &MobileButtonDirHandle::OnAddUp)
      .Operation("OnSubDown", &MobileButtonDirHandle::OnSubDown)
      .Operation("OnSubUp", &MobileButtonDirHandle::OnSubUp);
}

void MobileButtonDirHandle::OnEnable() { m_Axis = AcquireVirtualAxis(axisName); }

void MobileButtonDirHandle::OnDisable() {
  // Hidden halves never hear their finger lift: let go of both.
  isAdd = isSub = false;
  nowValue = 0;
  // Written before the release because other controls may hold the same axis object, which would
  // otherwise keep this control's last value.
  if (m_Axis) m_Axis->Update(0);
  ReleaseVirtualAxis(m_Axis, keepSharedAxis);
  // Cleared only after the release, which needs the reference and counts it as the caller's own
  // when looking for other users.
  m_Axis = nullptr;
}

void MobileButtonDirHandle::OnAddDown() {
  isAdd = true;
  lastDir = 1;
}
void MobileButtonDirHandle::OnAddUp() { isAdd = false; }
void MobileButtonDirHandle::OnSubDown() {
  isSub = true;
  lastDir = -1;
}
void MobileButtonDirHandle::OnSubUp() { isSub = false; }

float MobileButtonDirHandle::Target() const {
  // With add held, pressing sub gives -1; lifting sub leaves add alone and gives 1 again.
  if (isAdd && isSub) return lastDir;
  if (isAdd) return 1;
  if (isSub) return -1;
  return 0;
}

void MobileButtonDirHandle::OnFrame() {
  // A reversal passes through 0 without a jump: at speed 3, going from 1 to -1 takes two thirds of
  // a second.
  nowValue = Maths::MoveTowards(nowValue, Target(), responseSpeed * Time::unscaledDeltaTime());
  if (m_Axis) m_Axis->Update(nowValue);
}

}  // namespace tipper
