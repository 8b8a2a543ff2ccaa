/*
 * Starts the built workbench as a child process and checks its replies, its log and its exit code.
 * The tests go through RunWorkbench, which feeds the child from a file, sends its output to files,
 * waits for it to end and hands back a Result. Replies are then compared by position, so adding or
 * removing a command in a test's input shifts the index of every later reply. Parsed checks the
 * shape of a reply and gives it as Json, while Scratch holds the temporary files that a run or a
 * test needs.
 */
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/expected_errors.h"

// The real tipper-workbench, run as scripts outside the repo run it.

extern char** environ;

namespace tipper {
namespace {

namespace fs = std::filesystem;

fs::path Fixtures(const char* name) {
  // Without the variable the path is relative, so the tests must then run from the folder that
  // holds tests/fixtures.
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return fs::path(root ? root : "tests/fixtures") / "workbench" / name;
}

// A file that cannot be opened reads as an empty string, so a child that never started shows up as
// no lines and an empty log.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A folder of the test's own, gone when the test ends.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "tipper-workbench-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string and path may be
    // taken from it only afterwards.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path = pattern;
  }
  ~Scratch() {
    std::error_code error;
    // The overload with an error code reports a failed removal there instead of throwing, which a
    // destructor must not do.
    fs::remove_all(path, error);
  }
  fs::path path;
};

struct Result {
  // Stays -1 when the child could not be started, and is -1 too when a signal ended it, so neither
  // can pass for the exit codes 0, 1 and 2 the tests expect.
  int exitCode = -1;
  std::vector<std::string> lines;  ///< standard output
  std::string log;                 ///< standard error
};

/// Runs the workbench with `args`, `input` on its standard input.
Result RunWorkbench(const std::vector<std::string>& args, const std::string& input = "") {
  Scratch scratch;
  fs::path in = scratch.path / "in", out = scratch.path / "out", err = scratch.path / "err";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it.
  std::ofstream(in) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Files instead of pipes mean the child cannot block on a full pipe while the parent sits in
  // waitpid, however much it prints.
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {TIPPER_WORKBENCH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not grow or change between here and the
  // spawn. The null added after the loop marks the end of the list.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  Result result;
  if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only for a child that exited by itself, hence the test before it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  std::istringstream lines(ReadFile(out));
  // The newline that ends the last reply adds no empty line, so the count of lines is the count of
  // replies.
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  result.log = ReadFile(err);
  return result;
}

Json Parsed(const std::string& line) {
  std::optional<Json> json = Json::Parse(line);
  // A bad line is recorded as a failure but does not end the test. Text that is no JSON at all
  // comes back as a default Json, so the caller can go on.
  EXPECT_TRUE(json && json->IsObject() && (*json)["ok"].IsBool()) << line;
  return json ? *json : Json();
}

TEST(WorkbenchProcessTest, AnswersEveryCommandWithOneLineOfJsonAndGoesOnToTheEnd) {
  const std::string input =
      "screen\n"
      "\n"
      "# a comment is no command\n"
      "pref 'two words' \"a \\\"quoted\\\" text\"\n"
      "pref 'two words'\n"
      "create Props/Crane\n"
      "create Props/Loop\n"
      "bogus\n"
      "drive 1\n"
      "get Crane\n"
      "wait 0.5\n"
      "get Crane/Arm Transform localScale\n";
  Result run = RunWorkbench({"--overlay", Fixtures("yard").string()}, input);
  EXPECT_EQ(run.exitCode, 0);
  // Twelve lines go in and ten replies come out, since the empty line and the comment get none.
  // The unknown command does not end a run fed from standard input, so the exit code is still 0.
  // The count is asserted because the indexing below needs it.
  ASSERT_EQ(run.lines.size(), 10u) << run.log;
  for (const std::string& line : run.lines) {
    Json reply = Parsed(line);
    EXPECT_TRUE(reply["ok"].AsBool() || reply["error"].IsString()) << line;
  }
  EXPECT_EQ(
      run.lines[0],
      R"({"ok":true,"scene":"Untitled","timeScale":1,"size":[1280,720],"texts":[],"controls":[]})");
  // Single quotes keep "two words" together as the key. Inside double quotes a backslash keeps the
  // inner quotes, and the reply escapes them again as JSON.
  EXPECT_EQ(run.lines[1], R"({"ok":true,"value":"a \"quoted\" text"})");
  EXPECT_EQ(run.lines[2], run.lines[1]);
  EXPECT_EQ(run.lines[3], R"({"ok":true,"path":"Crane"})");
  EXPECT_EQ(run.lines[5], R"({"ok":false,"error":"unknown command \"bogus\""})");
  // With no level to play the driver only waits.
  EXPECT_EQ(
      run.lines[6],
      R"({"ok":true,"result":"playing","timeLeft":0,"seconds":1.0,"doing":"waiting for a level"})");
  // One word follows get where three are needed, so the answer is the command's usage text.
  EXPECT_EQ(run.lines[7], R"({"ok":false,"error":"usage: get PATH TYPE FIELD"})");
  EXPECT_EQ(run.lines[9], R"({"ok":true,"value":[1,2,1]})");
  // The log goes to standard error, never among the replies.
  EXPECT_NE(run.log.find("the template contains itself"), std::string::npos);
}

TEST(WorkbenchProcessTest, ScreenListsWhatIsShownAndTapsPressIt) {
  const std::string input =
      "load Panel\n"
      "wait 0.1\n"
      "screen\n"
      "until text \"Go on\" 1\n"
      "until text Nowhere 0.2\n"
      "tap Canvas/Go\n"
      "get Lamp Transform localScale\n"
      "tap Canvas/Nothing\n";
  Result run = RunWorkbench({"--overlay", Fixtures("yard").string()}, input);
  // The wait for "Nowhere" and the last tap both fail, yet all eight commands are answered.
  ASSERT_EQ(run.lines.size(), 8u) << run.log;
  Json screen = Parsed(run.lines[2]);
  ASSERT_EQ(screen["texts"].size(), 1u) << run.lines[2];
  EXPECT_EQ(screen["texts"][0]["text"].AsString(), "Go on");
  ASSERT_EQ(screen["controls"].size(), 1u);
  Json control = screen["controls"][0];
  EXPECT_EQ(control["path"].AsString(), "Canvas/Go");
  // The rectangle is x, y, width, height: (1280 - 200) / 2 = 540 and (720 - 80) / 2 = 320.
  EXPECT_EQ(control["rect"].Dump(), "[540,320,200,80]");  // centred at 1280x720
  EXPECT_EQ(control["calls"][0].AsString(), "set Transform.localScale");
  EXPECT_TRUE(Parsed(run.lines[3])["ok"].AsBool());
  EXPECT_FALSE(Parsed(run.lines[4])["ok"].AsBool());
  // The tap ran the control's call, which is seen here in the Lamp's scale.
  EXPECT_EQ(run.lines[6], R"({"ok":true,"value":[2,2,2]})");
  EXPECT_FALSE(Parsed(run.lines[7])["ok"].AsBool());
}

TEST(WorkbenchProcessTest, TheUiKitSceneIsTappedThroughAsAPlayerWould) {
  const std::string input =
      "load UiKit\n"
      "wait 0.3\n"
      "tap Canvas/Sheet/Stack/OpenSettings\n"
      "wait 0.6\n"
      "tap Canvas/SettingPanel/Body/Content/Layout2\n"
      "tap Canvas/SettingPanel/Body/Content/Sound/Toggle\n"
      "pref CtrlType\n"
      "pref MA_sfxVolume\n"
      "tap Canvas/SettingPanel/Body/Content/Done\n"
      "wait 0.6\n"
      "tap Canvas/Sheet/Stack/AskBuy\n"
      "wait 0.5\n"
      "tap FWindow/Dialog/Frame/Buttons/Yes\n"
      "wait 0.2\n"
      "get Canvas/Sheet/Stack/Status Text text\n"
      "tap Canvas/Sheet/Stack/Tip\n"
      "wait 0.5\n"
      "until text \"Hold the brake\" 1\n"
      "tap MessageBox/Frame/MessageBody/Buttons/OK\n"
      "wait 0.2\n"
      "get Canvas/Sheet/Stack/Status Text text\n"
      "outbox\n";
  Result run = RunWorkbench({}, input);
  ASSERT_EQ(run.lines.size(), 22u) << run.log;
  for (const std::string& line : run.lines) EXPECT_TRUE(Parsed(line)["ok"].AsBool()) << line;
  // Both preferences are read before Done is tapped, so they must be stored without waiting for
  // the panel to close.
  EXPECT_EQ(run.lines[6], R"({"ok":true,"value":1})");
  EXPECT_EQ(run.lines[7], R"({"ok":true,"value":0})");
  EXPECT_EQ(run.lines[14], R"({"ok":true,"value":"Bought the vehicle"})");
  EXPECT_EQ(run.lines[20], R"({"ok":true,"value":"Tip read"})");
  Json outbox = Parsed(run.lines[21]);
  std::vector<std::string> errors;
  for (size_t i = 0; i < outbox["errors"].size(); ++i)
    errors.push_back(outbox["errors"][i].AsString());
  // Logged errors do not fail the test by themselves, only those that UnexpectedErrors hands back.
  EXPECT_TRUE(testing_support::UnexpectedErrors(errors).empty()) << run.lines[21];
  EXPECT_EQ(outbox["sounds"][0].AsString(), "PanelOpen");
}

TEST(WorkbenchProcessTest, AScriptStopsAtItsFirstFailureWithExitCodeOne) {
  Scratch scratch;
  fs::path failing = scratch.path / "failing";
  std::ofstream(failing) << "wait 0.1\nget Nowhere Transform position\nwait 0.1\n";
  Result run = RunWorkbench({failing.string()});
  EXPECT_EQ(run.exitCode, 1);
  // The script has three commands, but the run ends at the failing get, so the last wait is never
  // answered. The same failure on standard input would not stop the run.
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], R"({"ok":false,"error":"no object \"Nowhere\""})");

  fs::path passing = scratch.path / "passing";
  std::ofstream(passing) << "wait 0.1\nscreen\n";
  EXPECT_EQ(RunWorkbench({passing.string()}).exitCode, 0);
  // Exit code 2 marks a run that could not begin, here for want of the script and in the next test
  // for bad options. Code 1 is kept for a command that failed.
  EXPECT_EQ(RunWorkbench({(scratch.path / "missing").string()}).exitCode, 2);
}

TEST(WorkbenchProcessTest, RefusesOptionsOfLaterPartsAndBadValues) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message, looked for with find, so the words around it may change.
    const char* error;
  };
  // Both spellings, "--fps 5" and "--fps=abc", are covered, as are a value below the lowest
  // allowed, a size without its height, a well-formed date that does not exist and an option whose
  // value is missing.
  const Case cases[] = {
      {{"--trust", "/no/such/ca.pem"}, "--trust /no/such/ca.pem: no such file"},
      {{"--fps", "5"}, "--fps takes a whole number from 10"},
      {{"--fps=abc"}, "--fps takes a whole number"},
      {{"--size", "1280x"}, "--size takes WIDTHxHEIGHT"},
      {{"--seed", "-3"}, "--seed takes a whole number"},
      {{"--date", "2026-02-30T00:00:00"}, "--date takes a local date and time"},
      {{"--overlay", "/no/such/folder"}, "no such folder"},
      {{"--home"}, "--home needs a value"},
      {{"--wobble"}, "unknown option --wobble"},
      {{"one", "two"}, "one SCRIPT at most"},
  };
  for (const Case& c : cases) {
    Result run = RunWorkbench(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.error;
    // A refusal is a JSON reply on standard output too, so a calling script can read it like any
    // other.
    ASSERT_EQ(run.lines.size(), 1u) << c.error;
    Json reply = Parsed(run.lines[0]);
    EXPECT_FALSE(reply["ok"].AsBool());
    EXPECT_NE(reply["error"].AsString().find(c.error), std::string::npos) << run.lines[0];
  }
  Result good = RunWorkbench(
      {"--size", "640x480", "--fps=30", "--seed", "7", "--date", "2026-12-31T23:55:00", "--edit"},
      "screen\n");
  EXPECT_EQ(good.exitCode, 0);
  ASSERT_EQ(good.lines.size(), 1u);
  EXPECT_NE(good.lines[0].find(R"("size":[640,480])"), std::string::npos);
}

TEST(WorkbenchProcessTest, ASavedTemplateLoadsBackTheSame) {
  Scratch saved;
  // The first file goes into Props of an overlay folder, which lets "create Props/Saved" find it
  // by name later in the same run. Nothing here makes the Props folder, so save has to.
  std::string first = (saved.path / "Props" / "Saved.json").string();
  std::string second = (saved.path / "Again.json").string();
  Result run =
      RunWorkbench({"--overlay", saved.path.string(), "--overlay", Fixtures("yard").string()},
                   "create Props/Crane\n"
                   "set Crane/Arm Transform eulerAngles [30,120,5]\n"
                   "set Crane/Arm/Hook Transform position [2,1,0.1]\n"
                   "set Crane Transform localScale [2,2,2]\n"
                   "save Crane " +
                       first +
                       "\n"
                       "load Empty\n"
                       "create Props/Saved\n"
                       "save Crane " +
                       second + "\n");
  // "load Empty" has to come between the two saves: with the first Crane still in the scene, the
  // second "save Crane" could write that one instead of the copy.
  ASSERT_EQ(run.lines.size(), 8u) << run.log;
  for (const std::string& line : run.lines) EXPECT_TRUE(Parsed(line)["ok"].AsBool()) << line;
  std::string text = ReadFile(first);
  // The files are compared as whole texts, so a rotation such as [30,120,5] that drifted on its
  // way through writing and reading would show.
  EXPECT_EQ(ReadFile(second), text);
  std::optional<Json> node = Json::Parse(text);
  ASSERT_TRUE(node);
  EXPECT_EQ((*node)["tag"].AsString(), "Player");
  EXPECT_EQ((*node)["scale"].Dump(), "[2,2,2]");
  // No command touched the tag or this inactive child, so they show that save also keeps what came
  // with the template.
  EXPECT_EQ((*node)["children"][1].Dump(), R"({"name":"Spare","active":false})");
}

TEST(WorkbenchProcessTest, TheShippedAssetsPassTheCheck) {
  Result shipped = RunWorkbench({}, "check\n");
  ASSERT_EQ(shipped.lines.size(), 1u);
  EXPECT_EQ(shipped.lines[0], R"({"ok":true,"problems":[]})");

  Scratch scratch;
  fs::path script = scratch.path / "check";
  std::ofstream(script) << "check\nscreen\n";
  Result broken = RunWorkbench({"--overlay", Fixtures("yard").string(), script.string()});
  EXPECT_EQ(broken.exitCode, 1);
  // The script's second command, screen, gives no reply because a check that finds problems counts
  // as a failure and ends the script.
  ASSERT_EQ(broken.lines.size(), 1u);
  Json reply = Parsed(broken.lines[0]);
  EXPECT_EQ(reply["error"].AsString(), "2 problems in the assets");
  EXPECT_EQ(reply["problems"][0].AsString(), "Props/Loop.json: the template contains itself");
}

}  // namespace
}  // namespace tipper
