/*
 * Checks input scripts at three levels: the parser alone, a runner stepped against an engine in
 * this process, and the built program started through the shell. The parser tests compare command
 * fields, or error texts with their line numbers. In the runner tests BeforeFrame must come ahead
 * of each Tick, because it hands the coming frame its input, while RunEndOfFrame is hooked to the
 * end of the frame to take screenshots and dumps. The program tests judge a run by its exit
 * status, its output and the files it leaves in a temporary folder named after the process id.
 */
#include "platform/engine/script/input_script.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/script/scripted_input.hpp"
#include "platform/engine/time.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

TEST(InputScript, ParsesEveryCommand) {
  std::string error;
  auto cmds = ParseInputScript(
      "# a comment\n"
      "wait 0.5\nframes 3\ntap 10 20\ndown 1 5 6\nmove 1 7 8\nup 1 7 8\n"
      "wheel 100 200 -2\nkey back\nbackground\nforeground\n\n"
      "screenshot out.png\ndump state.json  # trailing comment\nresize 1920 1080\nquit\n",
      error);
  ASSERT_TRUE(cmds) << error;
  // The comment line and the blank line yield no command, so 16 lines of text give 14 entries.
  ASSERT_EQ(cmds->size(), 14u);
  EXPECT_EQ((*cmds)[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ((*cmds)[0].seconds, 0.5);
  EXPECT_EQ((*cmds)[3].pointerId, 1);
  EXPECT_EQ((*cmds)[6].steps, -2);
  // The trailing comment and the spaces before it are not part of the file name.
  EXPECT_EQ((*cmds)[11].file, "state.json");
  EXPECT_EQ((*cmds)[11].line, 14);
  EXPECT_EQ((*cmds)[12].kind, ScriptCommand::Kind::Resize);
  EXPECT_EQ((*cmds)[12].width, 1920);
  EXPECT_EQ((*cmds)[12].height, 1080);
}

TEST(InputScript, BadLinesNameTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\njump 1 2\n", "script line 2: unknown command 'jump'"},
      {"tap 10\n", "script line 1: bad arguments for 'tap'"},
      {"\n\nwait -1\n", "script line 3: bad arguments for 'wait'"},
      {"key home\n", "script line 1: bad arguments for 'key'"},
      {"down a 1 2\n", "script line 1: bad arguments for 'down'"},
      // A wait or frame count that would never end, or end in years.
      {"frames 1\nwait inf\n", "script line 2: bad arguments for 'wait' (seconds from 0 to 86400)"},
      {"wait 1e308\n", "script line 1: bad arguments for 'wait' (seconds from 0 to 86400)"},
      {"wait nan\n", "script line 1: bad arguments for 'wait'"},
      {"wait 86400.5\n", "script line 1: bad arguments for 'wait'"},
      {"frames 5184001\n", "script line 1: bad arguments for 'frames' (a count from 0 to 5184000)"},
      {"frames 99999999999999999999\n", "script line 1: bad arguments for 'frames'"},
      // Positions and wheel turns that are no number.
      {"tap nan 5\n", "script line 1: bad arguments for 'tap' (finite numbers)"},
      {"tap 5 -inf\n", "script line 1: bad arguments for 'tap'"},
      {"\ndown 1 inf 2\n", "script line 2: bad arguments for 'down'"},
      {"move 1 2 NaN\n", "script line 1: bad arguments for 'move'"},
      {"up 1 infinity 0\n", "script line 1: bad arguments for 'up'"},
      {"wheel 1 1 inf\n", "script line 1: bad arguments for 'wheel'"},
      {"wheel nan 1 1\n", "script line 1: bad arguments for 'wheel'"},
      // Screen sizes in whole pixels, neither empty nor absurd.
      {"resize 1920\n", "script line 1: bad arguments for 'resize'"},
      {"resize 1920x1080\n", "script line 1: bad arguments for 'resize'"},
      {"resize 0 1080\n",
       "script line 1: bad arguments for 'resize' (whole pixels from 1 to 16384)"},
      {"resize 1920 -5\n", "script line 1: bad arguments for 'resize'"},
      {"resize 1920.5 1080\n", "script line 1: bad arguments for 'resize'"},
      {"resize 16385 1080\n", "script line 1: bad arguments for 'resize'"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, error)) << text;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. That is why some entries spell out the allowed range and others stop before it.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// Both ends of each range are allowed, in contrast to the 86400.5 seconds and 5184001 frames
// refused above. The two upper limits agree: 5184000 frames at 60 a second last 86400 seconds.
TEST(InputScript, TheLongestPausesAreAccepted) {
  // Each command fills just one of the two numbers; the other is expected to stay 0.
  const struct {
    const char* text;
    double seconds;
    long long frames;
  } cases[] = {
      {"wait 86400\n", 86400, 0},
      {"wait 0\n", 0, 0},
      {"frames 5184000\n", 0, 5184000},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto cmds = ParseInputScript(c.text, error);
    ASSERT_TRUE(cmds) << c.text << error;
    ASSERT_EQ(cmds->size(), 1u);
    EXPECT_EQ((*cmds)[0].seconds, c.seconds) << c.text;
    EXPECT_EQ((*cmds)[0].frames, c.frames) << c.text;
  }
}

// Counts the pointer events each frame saw.
class InputLog : public Component {
 public:
  // One entry for each event, as the frame number and a short kind, for example "3:down".
  std::vector<std::string> lines;

 protected:
  void Update() override {
    for (const auto& e : Input::FrameEvents()) {
      // Kinds without a branch of their own end up as "other"; in the test below that is how the
      // background command shows.
      std::string k = e.kind == InputEvent::Kind::PointerDown ? "down"
                      : e.kind == InputEvent::Kind::PointerUp ? "up"
                      : e.kind == InputEvent::Kind::Wheel     ? "wheel"
                                                              : "other";
      lines.push_back(std::to_string(Time::frameCount()) + ":" + k);
    }
  }
};

TEST(InputScript, TapReleasesOnTheNextFrameAndWaitsCountFrames) {
  // Declared ahead of the engine, and so destroyed after it, because the probe keeps writing to
  // this address while the engine shuts down.
  std::vector<std::string> journal;
  Engine engine;
  auto* log = SceneObject::Create("log")->AddComponent<InputLog>();
  SceneObject::Create("p")->AddComponent<test::Probe>(&journal, "p");
  std::string error;
  auto cmds = ParseInputScript("frames 2\ntap 5 5\nwheel 1 1 1\nwait 0.05\nbackground\n", error);
  ASSERT_TRUE(cmds);
  ScriptRunner runner(std::move(*cmds));
  // The script's last command falls on frame 7, so ten frames leave a few spare in which a
  // repeated event would show up.
  for (int i = 0; i < 10; ++i) {
    // The runner gets the time the coming frame will have, not that of the last one, and measures
    // waits against it. The empty hooks will do, as this script takes no screenshot or dump.
    runner.BeforeFrame(engine, Time::unscaledTimeAsDouble() + 1.0 / 60, {});
    engine.Tick(1.0f / 60);
  }
  // frames 2 lets frames 1 and 2 pass; the tap's release and the next command share frame 4;
  // wait 0.05 s from frame 4's time (4/60) resumes at 7/60.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"3:down", "4:up", "4:wheel", "7:other"}));
  EXPECT_EQ(test::Filter(journal, "Pause(true)").size(), 1u);
  EXPECT_TRUE(runner.Finished());
}

// A script larger than the bound is refused without reading on: /dev/zero never ends, and a file
// one byte past the bound is refused as well as a file at it is read.
TEST(InputScript, FilesAreReadUpToABound) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test programs running side by side from writing to the same
  // file.
  const fs::path file = fs::temp_directory_path() / ("quill_script_" + std::to_string(::getpid()));
  const size_t bound = ScriptedInput::MaxFileBytes;
  const struct {
    const char* what;
    fs::path path;
    size_t size;  // of a file of comment lines written first; 0 for a device
    bool read;
  } cases[] = {
      {"/dev/zero", "/dev/zero", 0, false},
      {"at the bound", file, bound, true},
      {"a byte past it", file, bound + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.size > 0) {
      std::string text(c.size, ' ');
      // Breaks the spaces into lines of 64 bytes, with a newline at 63, 127 and so on. The filler
      // is therefore blank lines, which the parser skips, and just the total size is under test.
      for (size_t i = 63; i < text.size(); i += 64)
        text[i] = '\n';
      // Five bytes replace five, so the text keeps its exact size; that matters at the bound,
      // where one byte decides the outcome.
      text.replace(0, 5, "quit\n");
      // The stream is a temporary that is flushed and closed at the end of this statement, so the
      // whole file is there when Load opens it.
      std::ofstream(file, std::ios::binary) << text;
    }
    std::string error;
    const std::unique_ptr<ScriptedInput> input = ScriptedInput::Load(c.path, error);
    // A refused script comes back as a null pointer with the reason in error.
    EXPECT_EQ(input != nullptr, c.read) << error;
    if (!c.read) {
      EXPECT_EQ(error,
                "cannot read script " + c.path.string() + ": larger than the limit of 8 MiB");
    }
  }
  fs::remove(file);
}

// Outside files that never end: a script refused before the game starts, a remote configuration
// refused with a log line while the game plays on with its authored values.
TEST(Executable, EndlessFilesAreRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quill_endless_" + std::to_string(::getpid()));
  // Process ids are reused, so an earlier run may have left a folder of this name.
  fs::remove_all(dir);
  const std::string exe = QUILLMERE_BINARY;
  const std::string err = (dir / "err.txt").string();
  // The shell opens err.txt before it starts the program, so the folder must exist by then.
  fs::create_directories(dir);
  // Runs the program once and returns the raw status from std::system together with what was
  // written to stderr. Each run truncates err.txt, so the text belongs to the latest run alone.
  const auto run = [&](const std::string& args) {
    const int status = std::system(
        (exe + " --headless --data-dir " + dir.string() + " " + args + " >/dev/null 2>" + err)
            .c_str());
    std::ifstream in(err);
    return std::pair{status, std::string((std::istreambuf_iterator<char>(in)), {})};
  };
  const auto [scriptStatus, scriptErr] = run("--script /dev/zero");
  // The raw status holds an exit code only when the process ended by exiting, so this check has to
  // come before WEXITSTATUS.
  ASSERT_TRUE(WIFEXITED(scriptStatus));
  EXPECT_EQ(WEXITSTATUS(scriptStatus), 2);
  EXPECT_NE(scriptErr.find("cannot read script /dev/zero: larger than the limit of 8 MiB"),
            std::string::npos)
      << scriptErr;
  // The frame limit ends this run, since no script is there to quit.
  const auto [remoteStatus, remoteErr] = run("--frames 30 --remote-config /dev/zero");
  ASSERT_TRUE(WIFEXITED(remoteStatus));
  // Unlike a bad script, which stops the program with 2, an unreadable remote configuration leaves
  // the run successful.
  EXPECT_EQ(WEXITSTATUS(remoteStatus), 0);
  EXPECT_NE(remoteErr.find("Remote configuration /dev/zero cannot be read (larger than the limit "
                           "of 1 MiB): nothing will be announced"),
            std::string::npos)
      << remoteErr;
  fs::remove_all(dir);
}

// A resize changes the screen from the next frame on, or asks the window through the hook; a
// screenshot taken just before it still shows the old size.
TEST(InputScript, ResizeChangesTheScreenAfterTheShotBeforeIt) {
  // The screen size is static state that outlives the engine, so the test sets a known start here
  // and puts the same size back at its end.
  Device::SetScreenSize(540, 960);
  Engine engine;
  std::string error;
  // The first resize and the screenshot share frame one. The second resize has to wait behind the
  // screenshot, so it comes with frame two, where quit ends the loop.
  auto cmds = ParseInputScript("resize 1920 1080\nscreenshot a.png\nresize 800 600\nquit\n", error);
  ASSERT_TRUE(cmds) << error;
  ScriptRunner runner(std::move(*cmds));
  ScriptRunner::Hooks hooks;
  std::vector<std::string> shots;
  hooks.screenshot = [&shots](const std::filesystem::path& p) {
    shots.push_back(p.string() + " " + std::to_string(Device::screenWidth()) + "x" +
                    std::to_string(Device::screenHeight()));
  };
  // RunEndOfFrame takes no arguments: the screenshot hook it calls is the one handed to
  // BeforeFrame for the same frame.
  engine.AddSystem(FramePhase::EndOfFrame, [&runner] { runner.RunEndOfFrame(); });
  std::vector<std::string> sizes;
  for (int i = 0; i < 4 && !engine.HasQuit(); ++i) {
    runner.BeforeFrame(engine, Time::unscaledTimeAsDouble() + 1.0 / 60, hooks);
    engine.Tick(1.0f / 60);
    sizes.push_back(std::to_string(Device::screenWidth()) + "x" +
                    std::to_string(Device::screenHeight()));
  }
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png 1920x1080"}));
  // Two sizes, although the loop allows four frames, because it stops once the engine has quit.
  EXPECT_EQ(sizes, (std::vector<std::string>{"1920x1080", "800x600"}));

  // In a window the script asks the window, whose own resize event follows.
  ASSERT_TRUE(cmds = ParseInputScript("resize 1280 800\n", error));
  ScriptRunner windowed(std::move(*cmds));
  std::vector<std::pair<int, int>> asked;
  ScriptRunner::Hooks window;
  window.resize = [&asked](int w, int h) { asked.emplace_back(w, h); };
  windowed.BeforeFrame(engine, Time::unscaledTimeAsDouble() + 1.0 / 60, window);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1280, 800}}));
  // With a resize hook the runner leaves the device size alone, so the 800 from the earlier script
  // still stands.
  EXPECT_EQ(Device::screenWidth(), 800);
  Device::SetScreenSize(540, 960);
}

// A screenshot or dump shows the screen as the script reached it: the input that follows it
// reaches the game only with the next frame.
TEST(InputScript, InputAfterAShotWaitsForTheNextFrame) {
  Engine engine;
  std::string error;
  auto cmds = ParseInputScript(
      "screenshot a.png\nkey back\ndump b.json\nscreenshot c.png\n"
      "background\nquit\n",
      error);
  ASSERT_TRUE(cmds) << error;
  ScriptRunner runner(std::move(*cmds));
  ScriptRunner::Hooks hooks;
  // Lives outside the loop because the recording hook reads it by reference to tell which frame a
  // file belongs to.
  int frame = 0;
  bool backSeen = false;
  std::vector<std::string> files;
  const auto record = [&](const std::filesystem::path& p) {
    files.push_back(p.string() + " frame " + std::to_string(frame) +
                    (backSeen ? " after back" : ""));
  };
  hooks.screenshot = record;
  hooks.dump = record;
  // Looks at the back key once the frame's input is in. The "or" keeps the flag set in later
  // frames, when the key is no longer reported as just pressed.
  engine.AddSystem(FramePhase::AfterInput,
                   [&backSeen] { backSeen = backSeen || Input::BackKeyDown(); });
  engine.AddSystem(FramePhase::EndOfFrame, [&runner] { runner.RunEndOfFrame(); });
  for (frame = 0; frame < 4 && !engine.HasQuit(); ++frame) {
    runner.BeforeFrame(engine, Time::unscaledTimeAsDouble() + 1.0 / 60, hooks);
    engine.Tick(1.0f / 60);
  }
  // The key press waits behind a.png and arrives with frame 1. No input stands between b.json and
  // c.png, so they share that frame; the background command after them has to wait for frame 2.
  EXPECT_EQ(files, (std::vector<std::string>{"a.png frame 0", "b.json frame 1 after back",
                                             "c.png frame 1 after back"}));
}

TEST(Executable, RunsTheLoaderHeadlessAndRejectsBadInput) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quill_exe_" + std::to_string(::getpid()));
  // The folder is removed but not made again: the first run below has to create it, and the script
  // and stderr files of the later runs go into it.
  fs::remove_all(dir);
  const std::string exe = QUILLMERE_BINARY;
  const std::string quiet = " >/dev/null 2>&1";
  EXPECT_EQ(
      std::system((exe + " --headless --frames 120 --data-dir " + dir.string() + quiet).c_str()),
      0);
  EXPECT_TRUE(fs::exists(dir / "log.txt"));
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " --no-such-option" + quiet).c_str())), 2);

  // Each script is refused before the game starts (2), or plays out and fails the run when a
  // file it asked for was not written (1), or succeeds.
  const std::string d = dir.string();
  // In the case that expects 4 failures, the targets are a path in a folder that does not exist, a
  // directory, and /dev/full twice, which opens but refuses every write. The dump to after.json
  // must still succeed, so a failed file does not stop the script; it only turns the exit code to
  // 1.
  const struct {
    const char* what;
    std::string script;  // empty: the script path is the data directory itself
    int exitCode;
    std::string message;            // in stderr
    std::vector<fs::path> written;  // files the run must have left
  } cases[] = {
      {"unknown command", "frames 1\nteleport 1 2\n", 2, "script line 2: unknown command", {}},
      {"endless wait",
       "frames 1\n\nwait inf\nquit\n",
       2,
       "script line 3: bad arguments for 'wait'",
       {}},
      {"a directory as the script", "", 2, "cannot read script " + d + ": Is a directory", {}},
      {"files that cannot be written",
       "frames 2\nscreenshot " + d + "/missing/shot.png\ndump " + d + "\nscreenshot /dev/full\n" +
           "dump /dev/full\nframes 2\ndump " + d + "/after.json\nquit\n",
       1,
       "4 of the script's screenshots and dumps could not be written",
       {dir / "after.json"}},
      {"files written",
       "frames 2\nscreenshot " + d + "/shot.png\ndump " + d + "/state.json\nquit\n",
       0,
       "",
       {dir / "shot.png", dir / "state.json"}},
  };
  const fs::path scriptFile = dir / "script.txt";
  const std::string errFile = (dir / "err.txt").string();
  for (const auto& c : cases) {
    // The cases share one folder, so a file left by an earlier run must go first or it would count
    // as written by this one.
    for (const fs::path& f : c.written)
      fs::remove(f);
    if (!c.script.empty()) std::ofstream(scriptFile) << c.script;
    // A directory can be opened but not read as a file, which is what the "Is a directory" case
    // relies on.
    const fs::path script = c.script.empty() ? dir : scriptFile;
    const int status = std::system((exe + " --headless --data-dir " + d + " --script " +
                                    script.string() + " >/dev/null 2>" + errFile)
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.what;
    std::ifstream err(errFile);
    const std::string text((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ":\n" << text;
    // Existing is not enough: a file that was created but never filled has size 0 and fails.
    for (const fs::path& f : c.written)
      EXPECT_TRUE(fs::is_regular_file(f) && fs::file_size(f) > 0) << c.what << ": " << f;
  }
  fs::remove_all(dir);
}

// --version and --help answer and exit at once: no data directory is made, no game starts.
TEST(Executable, VersionAndHelpAnswerWithoutStarting) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quill_ver_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Made for out.txt, which the shell opens. The program is pointed at the subfolder "data", which
  // the test never creates, so finding it afterwards would mean the program had made it.
  fs::create_directories(dir);
  const std::string exe = QUILLMERE_BINARY;
  const fs::path out = dir / "out.txt";
  const struct {
    const char* option;
    std::string expected;
    // The version line is compared in full, so one extra character fails; for the help text just
    // the first line is fixed, and options can be added without touching this test.
    bool whole;  // else the text's beginning
  } cases[] = {
      {"--version", std::string("quillmere ") + QUILLMERE_VERSION + "\n", true},
      {"--help", "usage: quillmere [options]\n", false},
  };
  for (const auto& c : cases) {
    fs::remove(out);
    // Standard error goes into the same file, so a stray warning would spoil the exact comparison
    // of the version line.
    const int status = std::system((exe + " " + c.option + " --data-dir " +
                                    (dir / "data").string() + " >" + out.string() + " 2>&1")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.option;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.option;
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Output shorter than expected is no special case: substr from 0 returns what there is, and
    // the comparison then fails with both texts shown.
    EXPECT_EQ(c.whole ? text : text.substr(0, c.expected.size()), c.expected) << c.option;
    EXPECT_FALSE(fs::exists(dir / "data")) << c.option;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
