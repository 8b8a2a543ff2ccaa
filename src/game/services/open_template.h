#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

/// Opens a packaged template when asked: the test scene's way to show the
/// exit dialog, the contact panel and the like on their own.
class OpenTemplate : public Component {
 public:
  static void Describe(Type<OpenTemplate>& type);

  void Open();

  std::string templatePath;
};

}  // namespace tipper
