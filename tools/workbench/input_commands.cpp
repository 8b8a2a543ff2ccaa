/*
 * Turns typed commands into taps, finger moves, keys, tilt and focus changes for the game. Each
 * handler checks its words first and fails with a hint if they are wrong; otherwise it builds an
 * event and passes it to one shared sender, which queues it and plays a frame. A command has
 * therefore had a frame to act by the time its reply is returned.
 */
#include <cmath>

#include "engine/canvas/screen_report.h"
#include "engine/input/input.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

/// Input enters where real input does: through the input queue, then a frame.
Reply Send(Workbench& bench, InputEvent event) {
  // The event has to be queued before the frame is run, or it would wait for the frame of a later
  // command.
  bench.app().input().Push(std::move(event));
  bench.Frame();
  return Reply::Ok();
}

// Nothing is returned for a word that is not a number, or one that is not finite, so no infinite
// coordinate gets into an event.
std::optional<float> Number(const std::string& word) {
  Json value = WordValue(word);
  if (!value.IsNumber() || !std::isfinite(value.AsNumber())) return std::nullopt;
  return static_cast<float>(value.AsNumber());
}

// Whole numbers from 0 only: "2" is taken, "-1" and "1.5" are not.
std::optional<int64_t> FingerNumber(const std::string& word) {
  Json value = WordValue(word);
  if (!value.IsInteger() || value.AsInt() < 0) return std::nullopt;
  return value.AsInt();
}

PointerEvent Finger(PointerAction action, int64_t id, Vec2 position) {
  return {action, PointerSource::kFinger, id, position};
}

/// Where a tap on PATH lands: the middle of that control, or of that text.
std::optional<Vec2> CentreOf(std::string_view path) {
  // Controls are searched before texts, so when both have the same path the tap lands on the
  // control. Within a list the first match wins.
  ScreenReport report = ReportScreen();
  for (const ScreenReport::Control& control : report.controls) {
    if (control.path == path) return control.rect.center();
  }
  for (const ScreenReport::Label& label : report.texts) {
    if (label.path == path) return label.rect.center();
  }
  return std::nullopt;
}

constexpr int64_t kTapFinger = 0;

// Two words are read as coordinates and a single word as a path, so the number of words alone
// decides which form is meant.
Reply Tap(Workbench& bench, Words words) {
  Vec2 at;
  if (words.size() == 2) {
    std::optional<float> x = Number(words[0]);
    std::optional<float> y = Number(words[1]);
    if (!x || !y) return Reply::Fail("usage: tap X Y, or tap PATH");
    at = {*x, *y};
  } else {
    std::optional<Vec2> centre = CentreOf(words[0]);
    if (!centre) return Reply::Fail("\"" + words[0] + "\" is not on the screen");
    at = *centre;
  }
  // Down and up go out in separate frames, so a tap lasts two frames and the game sees the finger
  // pressed in the first. Both use the position found beforehand, even if the control moves in
  // between.
  Send(bench, Finger(PointerAction::kDown, kTapFinger, at));
  return Send(bench, Finger(PointerAction::kUp, kTapFinger, at));
}

// Shared by down, move and up. The finger number ties the events of one touch together, so several
// fingers can be held at once by giving them different numbers.
Reply FingerCommand(Workbench& bench, Words words, PointerAction action) {
  std::optional<int64_t> id = FingerNumber(words[0]);
  if (!id) return Reply::Fail("a finger is a whole number from 0");
  Vec2 at{0, 0};
  // Lifting a finger takes no coordinates; the event then carries 0, 0.
  if (action != PointerAction::kUp) {
    std::optional<float> x = words.size() > 1 ? Number(words[1]) : std::nullopt;
    std::optional<float> y = words.size() > 2 ? Number(words[2]) : std::nullopt;
    if (!x || !y) return Reply::Fail("a finger goes to X Y");
    at = {*x, *y};
  }
  return Send(bench, Finger(action, *id, at));
}

Reply Key(Workbench& bench, Words words) {
  // Checked here because the send below would read any word other than "down" as a release.
  if (words[1] != "down" && words[1] != "up") return Reply::Fail("usage: key NAME down|up");
  return Send(bench, KeyEvent{words[0], words[1] == "down", false});
}

Reply Tilt(Workbench& bench, Words words) {
  // All three are parsed before any is tested, so one bad axis refuses the whole reading and no
  // event is sent.
  std::optional<float> x = Number(words[0]);
  std::optional<float> y = Number(words[1]);
  std::optional<float> z = Number(words[2]);
  if (!x || !y || !z) return Reply::Fail("usage: tilt X Y Z, in g");
  return Send(bench, AccelerationEvent{{*x, *y, *z}});
}

Reply Focus(Workbench& bench, Words words) {
  if (words[0] != "on" && words[0] != "off") return Reply::Fail("usage: focus on|off");
  return Send(bench, FocusEvent{words[0] == "on"});
}

}  // namespace

// The two numbers in each entry are the fewest and most words the command takes. The handlers
// index their words on the strength of them, so a handler that reads another word needs its
// minimum raised too. The lambdas give the shared finger handler its action.
void AddInputCommands(CommandTable& table) {
  table.Add("tap", {"tap X Y | tap PATH", 1, 2, Tap});
  table.Add("down", {"down N X Y", 3, 3, [](Workbench& b, Words w) {
                       return FingerCommand(b, w, PointerAction::kDown);
                     }});
  table.Add("move", {"move N X Y", 3, 3, [](Workbench& b, Words w) {
                       return FingerCommand(b, w, PointerAction::kMove);
                     }});
  table.Add("up", {"up N", 1, 1,
                   [](Workbench& b, Words w) { return FingerCommand(b, w, PointerAction::kUp); }});
  table.Add("key", {"key NAME down|up", 2, 2, Key});
  table.Add("tilt", {"tilt X Y Z", 3, 3, Tilt});
  table.Add("focus", {"focus on|off", 1, 1, Focus});
}

}  // namespace tipper
