#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/core/json.h"
#include "workbench/workbench.h"

namespace tipper::testing_support {

/// Runs one workbench line and gives its reply as JSON; with `mustSucceed`
/// the test fails, naming the line, when the reply is not `ok`.
inline Json Ask(Workbench& bench, std::string_view line, bool mustSucceed = true) {
  std::optional<Reply> reply = bench.Execute(line);
  std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
  if (mustSucceed) {
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
  }
  return parsed ? *parsed : Json();
}

}  // namespace tipper::testing_support
