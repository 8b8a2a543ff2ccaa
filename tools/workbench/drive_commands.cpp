/*
 * Adds the `drive` command, in which a Driver plays the level one step at a time until it wins,
 * fails or gets stuck, or until the frames allowed run out. The seconds given are checked before
 * the Driver is made, so a bad number is refused before a frame is played.
 */
#include <cmath>

#include "workbench/command_table.h"
#include "workbench/drive/driver.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

/// Longer than any level's clock, win panel and slow motion included.
constexpr double kWholeLevel = 600;

constexpr const char* ResultWord(Driver::Result result) {
  // With no default case, a compiler that checks switches can point out a result added later
  // without a word.
  switch (result) {
    case Driver::Result::kWin:
      return "win";
    case Driver::Result::kFail:
      return "fail";
    case Driver::Result::kStuck:
      return "stuck";
    case Driver::Result::kPlaying:
      break;
  }
  return "playing";
}

Reply DriveCommand(Workbench& bench, Words words) {
  double seconds = kWholeLevel;
  if (!words.empty()) {
    Json given = WordValue(words[0]);
    if (!given.IsNumber() || !std::isfinite(given.AsNumber()) || given.AsNumber() < 0) {
      return Reply::Fail("drive takes seconds, as 90");
    }
    seconds = given.AsNumber();
  }
  Driver driver(bench);
  long long frames = bench.FramesFor(seconds);
  long long played = 0;
  Driver::Result result = Driver::Result::kPlaying;
  // Zero seconds give no frames, so the loop is skipped and the result stays "playing". The step
  // that settles the result leaves before it is counted.
  while (played < frames) {
    result = driver.Step();
    if (result != Driver::Result::kPlaying) break;
    ++played;
  }
  Json reply = Json::Object();
  reply.Set("result", ResultWord(result));
  reply.Set("timeLeft", std::round(driver.timeLeft() * 100) / 100);
  // The cast keeps the division from dropping the fraction: 100 frames at 60 fps are reported as
  // 1.67.
  reply.Set("seconds", std::round(static_cast<double>(played) / bench.options().fps * 100) / 100);
  reply.Set("doing", driver.doing());
  return Reply::Ok(reply);
}

}  // namespace

void AddDriveCommands(CommandTable& table) {
  table.Add("drive", {"drive [SECONDS]", 0, 1, DriveCommand});
}

}  // namespace tipper
