/*
 * Lets a script see the screen: one command describes the visible texts and controls as JSON, the
 * other plays frames until a given text shows up or time runs out. Both work from a screen report
 * made at the moment of asking, so nothing is kept between commands.
 */
#include <cmath>

#include "engine/canvas/screen_report.h"
#include "engine/core/runtime.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

constexpr double kDefaultUntilSeconds = 30;

// A list of x, y, width and height, each rounded by itself to a whole number: 10.4 becomes 10 and
// 99.5 becomes 100.
Json RectJson(const Rect& rect) {
  Json out = Json::Array();
  for (float v : {rect.x, rect.y, rect.width, rect.height}) out.Append(Json(std::round(v)));
  return out;
}

Reply Screen(Workbench& bench, Words) {
  Json reply = Json::Object();
  reply.Set("scene", bench.engine().scenes().activeSceneName());
  reply.Set("timeScale", bench.engine().runtime().clock().timeScale());
  Json size = Json::Array();
  size.Append(bench.options().width);
  size.Append(bench.options().height);
  reply.Set("size", size);
  // One report serves both lists, so the texts and controls in a reply belong to the same moment.
  ScreenReport report = ReportScreen();
  Json texts = Json::Array();
  for (const ScreenReport::Label& label : report.texts) {
    Json entry = Json::Object();
    entry.Set("path", label.path);
    entry.Set("text", label.text);
    entry.Set("rect", RectJson(label.rect));
    texts.Append(entry);
  }
  reply.Set("texts", texts);
  Json controls = Json::Array();
  for (const ScreenReport::Control& control : report.controls) {
    Json entry = Json::Object();
    entry.Set("path", control.path);
    entry.Set("text", control.text);
    entry.Set("rect", RectJson(control.rect));
    Json calls = Json::Array();
    for (const std::string& call : control.calls) calls.Append(Json(call));
    entry.Set("calls", calls);
    controls.Append(entry);
  }
  reply.Set("controls", controls);
  return Reply::Ok(reply);
}

// Matches any part of a label and minds upper and lower case: "Play" is found in "Play again" but
// not in "PLAY". The report is made anew on each call, because a frame may have changed the texts.
bool TextShown(std::string_view wanted) {
  for (const ScreenReport::Label& label : ReportScreen().texts) {
    if (label.text.find(wanted) != std::string::npos) return true;
  }
  return false;
}

Reply UntilText(Workbench& bench, Words words) {
  const std::string& wanted = words[0];
  double seconds = kDefaultUntilSeconds;
  if (words.size() == 2) {
    Json given = WordValue(words[1]);
    if (!given.IsNumber() || given.AsNumber() < 0) return Reply::Fail("until takes seconds, as 10");
    seconds = given.AsNumber();
  }
  long long frames = bench.FramesFor(seconds);
  // The text is looked for before each frame, so one already showing is answered without a frame
  // being played.
  for (long long i = 0; i < frames && !TextShown(wanted); ++i) bench.Frame();
  // Looks once more because the loop may have ended on its count, with the last frame not yet
  // examined. With 0 seconds this is the only look.
  if (TextShown(wanted)) return Reply::Ok();
  return Reply::Fail("no visible text contains \"" + wanted + "\" after " + Json(seconds).Dump() +
                     " s");
}

}  // namespace

void AddScreenCommands(CommandTable& table) {
  table.Add("screen", {"screen", 0, 0, Screen});
  table.Add("until-text", {"until text TEXT [SECONDS]", 1, 2, UntilText});
}

}  // namespace tipper
