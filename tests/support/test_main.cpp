#include <gtest/gtest.h>

#include "platform/log_sink.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read log lines through sinks; standard error stays quiet.
  tipper::SetLogToStderr(false);
  return RUN_ALL_TESTS();
}
