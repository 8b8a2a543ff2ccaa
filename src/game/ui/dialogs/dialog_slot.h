#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tipper {

/// What the two dialogs share: one open at a time, made from a packaged
/// template, and a dialog being destroyed counts as closed, so the next
/// question gets a fresh one instead of landing on the dying one.
template <class T>
class DialogSlot {
 public:
  /// The open dialog, or null.
  T* Live() const {
    T* dialog = open_.get();
    return dialog && !dialog->object().destroyQueued() ? dialog : nullptr;
  }
  void Set(T* dialog) { open_ = dialog; }

  /// A new dialog from the template `path`; null (logged) when it cannot be made.
  T* Create(std::string_view path) {
    SceneObject* copy = Engine::Get().templates().Instantiate(path);
    if (!copy) {
      Log::Error("the dialog template \"{}\" is missing", path);
      return nullptr;
    }
    T* dialog = copy->GetComponent<T>();
    if (!dialog) {
      Log::Error("the dialog template \"{}\" has no {} on its root", path,
                 copy->components().empty() ? "component" : "dialog");
      DestroyImmediate(*copy);
      return nullptr;
    }
    open_ = dialog;
    return dialog;
  }

  /// Destroys the open dialog, if any.
  void Close() {
    if (T* dialog = Live()) Destroy(dialog->object());
    open_.Reset();
  }

 private:
  Ref<T> open_;
};

/// A dialog button shown or hidden by its scale, as the question window does.
inline void ShowByScale(SceneObject* button, bool shown) {
  if (button) button->transform().SetLocalScale(Vec3(shown ? 1.0f : 0.0f));
}

}  // namespace tipper
