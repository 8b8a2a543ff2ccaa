/*
 * Hands the type registry the screenshot components, from the gallery and its slots to the demo,
 * in one call.
 */
#include "game/screenshots/screenshot_types.h"

#include "engine/core/type.h"
#include "game/screenshots/mobile_screenshot_auto_show.h"
#include "game/screenshots/mobile_screenshot_brower_button.h"
#include "game/screenshots/mobile_screenshot_demo.h"
#include "game/screenshots/mobile_screenshot_element.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "game/screenshots/mobile_screenshot_scroll_view.h"

namespace tipper {

void RegisterScreenshotTypes(TypeRegistry& types) {
  using namespace MobileScreenshot;
  // Each name is a plain string that the compiler does not compare with the class, so renaming a
  // class leaves its registered name unchanged. A component left out of this list is not
  // registered by this call.
  types.Register<MobileScreenshotManager>("MobileScreenshotManager");
  types.Register<MobileScreenshotElement>("MobileScreenshotElement");
  types.Register<MobileScreenshotAutoShow>("MobileScreenshotAutoShow");
  types.Register<MobileScreenshotBrowerButton>("MobileScreenshotBrowerButton");
  types.Register<MobileScreenshotScrollView>("MobileScreenshotScrollView");
  types.Register<MobileScreenshotDragSurface>("MobileScreenshotDragSurface");
  types.Register<MobileScreenshotDemo>("MobileScreenshotDemo");
}

}  // namespace tipper
