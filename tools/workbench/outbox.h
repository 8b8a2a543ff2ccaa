#pragma once

#include <string>
#include <vector>

namespace tipper {

/// What left the game since last asked. Only error log lines leave it so far;
/// links, the clipboard, analytics and sounds come with their parts.
class Outbox {
 public:
  Outbox();
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  std::vector<std::string> TakeErrors();

 private:
  int sink_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace tipper
