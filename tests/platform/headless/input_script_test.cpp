/*
 * Checks input scripts at three levels: the parser's commands and error texts, a ScriptRunner
 * feeding an Engine frame by frame, and the built program run through the shell. In the runner
 * test, BeforeFrame comes ahead of each Tick, so what a script sends is seen by components in that
 * same frame. The program is judged by its exit status and the files it leaves.
 */
#include "platform/headless/input_script.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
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
      "screenshot out.png\ndump state.json  # trailing comment\nquit\n",
      error);
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 13u);
  EXPECT_EQ((*cmds)[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ((*cmds)[0].seconds, 0.5);
  EXPECT_EQ((*cmds)[3].pointerId, 1);
  EXPECT_EQ((*cmds)[6].steps, -2);
  EXPECT_EQ((*cmds)[11].file, "state.json");
  EXPECT_EQ((*cmds)[11].line, 14);
}

TEST(InputScript, BadLinesNameTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\njump 1 2\n", "script line 2: unknown command 'jump'"},
      {"tap 10\n", "script line 1: bad arguments for 'tap'"},
      {"\n\nwait -1\n", "script line 3: bad arguments for 'wait'"},
      {"key home\n", "script line 1: bad arguments for 'key'"},
      {"down a 1 2\n", "script line 1: bad arguments for 'down'"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, error)) << text;
    // rfind with position 0 matches only at the start, so the parser may add detail after the
    // expected text.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// Counts the pointer events each frame saw.
class InputLog : public Component {
 public:
  std::vector<std::string> lines;

 protected:
  void Update() override {
    for (const auto& e : Input::FrameEvents()) {
      std::string k = e.kind == InputEvent::Kind::PointerDown ? "down"
                      : e.kind == InputEvent::Kind::PointerUp ? "up"
                      : e.kind == InputEvent::Kind::Wheel     ? "wheel"
                                                              : "other";
      // An entry is the frame number and the kind, such as "3:down"; kinds not named above become
      // "other".
      lines.push_back(std::to_string(Time::frameCount()) + ":" + k);
    }
  }
};

TEST(InputScript, TapReleasesOnTheNextFrameAndWaitsCountFrames) {
  // Declared before the engine so that it is destroyed after it: the Probe holds a pointer to this
  // list.
  std::vector<std::string> journal;
  Engine engine;
  auto* log = SceneObject::Create("log")->AddComponent<InputLog>();
  SceneObject::Create("p")->AddComponent<test::Probe>(&journal, "p");
  std::string error;
  auto cmds = ParseInputScript("frames 2\ntap 5 5\nwheel 1 1 1\nwait 0.05\nbackground\n", error);
  ASSERT_TRUE(cmds);
  ScriptRunner runner(std::move(*cmds));
  for (int i = 0; i < 10; ++i) {
    // Passes the time the coming Tick will reach, not the current one, using the same 1/60 step,
    // so a wait is measured against the frame about to run.
    runner.BeforeFrame(engine, Time::unscaledTimeAsDouble() + 1.0 / 60, {});
    engine.Tick(1.0f / 60);
  }
  // frames 2 lets frames 1 and 2 pass; the tap's release and the next command share frame 4;
  // wait 0.05 s from frame 4's time (4/60) resumes at 7/60.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"3:down", "4:up", "4:wheel", "7:other"}));
  EXPECT_EQ(test::Filter(journal, "Pause(true)").size(), 1u);
  EXPECT_TRUE(runner.Finished());
}

TEST(Executable, RunsTheLoaderHeadlessAndRejectsBadInput) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("quill_exe_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string exe = QUILLMERE_BINARY;
  const std::string quiet = " >/dev/null 2>&1";
  // This run must come first: dir has just been removed, and bad.txt is later written into it
  // without creating it.
  EXPECT_EQ(
      std::system((exe + " --headless --frames 120 --data-dir " + dir.string() + quiet).c_str()),
      0);
  EXPECT_TRUE(fs::exists(dir / "log.txt"));
  // std::system returns a wait status, so WEXITSTATUS is needed to get the exit code 2.
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " --no-such-option" + quiet).c_str())), 2);
  { std::ofstream(dir / "bad.txt") << "frames 1\nteleport 1 2\n"; }
  const std::string errFile = (dir / "err.txt").string();
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " --headless --data-dir " + dir.string() + " --script " +
                                     (dir / "bad.txt").string() + " 2>" + errFile)
                                        .c_str())),
            2);
  std::ifstream err(errFile);
  std::string text((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(text.find("script line 2"), std::string::npos) << text;
}

}  // namespace
}  // namespace quill
