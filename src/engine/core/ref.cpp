/*
 * Leaves the Anchor to whichever goes last, the object or its final Ref, so it is deleted once and
 * never early.
 */
#include "engine/core/ref.h"

namespace tipper {

Object::Object() : anchor_(new Anchor{this, 0}) {}

Object::~Object() {
  anchor_->target = nullptr;
  if (anchor_->refs == 0) delete anchor_;
}

namespace detail {

void ReleaseAnchor(Anchor* anchor) {
  if (--anchor->refs == 0 && !anchor->target) delete anchor;
}

void ThrowEmptyRef() { throw EmptyRefError("use of an empty or destroyed reference"); }

}  // namespace detail
}  // namespace tipper
