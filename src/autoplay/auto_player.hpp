#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/math_types.hpp"

namespace quill {

class Engine;

// A player inside the game for the --autoplay run: it taps the differences still to find, with
// a wrong tap now and then, takes the result and goes on to the next level, through the same
// input queue a player's touches take. It closes the house ads between levels, restarts a
// level whose time ran out, logs one line per level and quits once it has won the levels it
// was asked for. A level that makes no progress for a long time fails the run rather than
// hanging it.
class AutoPlayer {
 public:
  // Game seconds a level may go without a find before the run is given up.
  static constexpr float StuckSeconds = 240;
  // Every how many taps one goes wrong on purpose.
  static constexpr int WrongTapEvery = 4;

  explicit AutoPlayer(int levels);
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Plays from the end of every frame of this engine.
  void Attach(Engine& engine);
  int LevelsWon() const { return won_; }
  // 0 once every asked level was won; 1 when the run stopped short (logged).
  int ExitCode() const;

 private:
  void Step(Engine& engine);
  bool PlayStep(Engine& engine);
  bool ResultStep(Engine& engine);
  bool LooseStep(Engine& engine);
  bool AdStep(Engine& engine);
  bool MenuStep(Engine& engine);
  void Tap(Engine& engine, Vector2 screen);
  void Fail(Engine& engine, const std::string& why);
  float Uniform(float min, float max);

  int levels_;
  // Its own generator, so the bot's choices leave the game's random sequence alone.
  std::minstd_rand random_{20261224};
  const void* screen_ = nullptr;
  int won_ = 0;
  int taps_ = 0;
  bool failed_ = false;
  // Frames to wait before the next action, so every tap is seen and answered first.
  int cooldown_ = 0;
  std::optional<Vector2> release_;
  // The level being played: when it started and when it last made progress (game seconds).
  std::string level_;
  int levelIndex_ = -1;
  double levelStart_ = 0;
  double lastProgress_ = 0;
  int lastRemaining_ = -1;
  int restarts_ = 0;
  bool reported_ = false;
};

}  // namespace quill
