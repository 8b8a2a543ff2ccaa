/*
 * Starts the workbench: reads the options, opens the script and the window if they are asked for,
 * then hands over to the bench, whose result becomes the exit code. Problems before that are
 * printed as a reply line on standard output, with exit code 2 for bad options or an unreadable
 * script and 1 for a window that does not open.
 */
#include <fstream>
#include <iostream>

#include "platform/allocator.h"
#include "workbench/workbench.h"

int main(int argc, char** argv) {
  using namespace tipper;
  TuneAllocator();
  constexpr int kUsageError = 2;
  ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::cout << Reply::Fail(parsed.error).Line() << std::endl;
    return kUsageError;
  }
  const WorkbenchOptions& options = parsed.options;
  // Errors are dealt with first, so --help beside a bad option still reports the error.
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  std::ifstream script;
  if (options.script) {
    script.open(*options.script);
    if (!script) {
      std::cout << Reply::Fail("cannot read " + *options.script).Line() << std::endl;
      return kUsageError;
    }
  }
  std::unique_ptr<Window> window;
  if (options.window) {
    std::string error;
    window = Window::Open(WindowOptions{.size = {options.width, options.height}}, error);
    if (!window) {
      std::cout << Reply::Fail(error).Line() << std::endl;
      return 1;
    }
  }
  // The bench takes ownership of the window; the pointer is null without --window.
  Workbench bench(options, std::move(window));
  return options.script ? bench.Run(script, std::cout, true)
                        : bench.Run(std::cin, std::cout, false);
}
