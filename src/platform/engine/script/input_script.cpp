/*
 * Turns script text into a list of commands and plays that list into the engine as input events.
 * ParseInputScript works line by line and gives up at the first bad one, so ScriptRunner does not
 * repeat its range checks. BeforeFrame goes on from next_ and issues commands until one has to
 * wait for a later frame, which it notes in pendingUp_, framesLeft_ or resumeAt_. Screenshots and
 * dumps gather in pendingEnd_ until RunEndOfFrame empties it; the two calls must alternate, since
 * BeforeFrame holds input back while requests are left there.
 */
#include "platform/engine/script/input_script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/char_conv.hpp"
#include "platform/engine/engine.hpp"

namespace quill {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

template <typename T>
bool Number(const std::string& s, T& out) {
  // The number must take up the whole word: "12px" stops at the "p" and is refused, not read as
  // 12.
  auto [p, ec] = FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// from_chars reads "inf" and "nan" too; no position or wheel turn is either.
bool Finite(const std::string& s, float& out) {
  return Number(s, out) && std::isfinite(out);
}

bool MovesTheGame(ScriptCommand::Kind kind) {
  using K = ScriptCommand::Kind;
  // There is no default case, so a compiler that checks enum switches can point out a kind that
  // was added but not sorted here.
  switch (kind) {
    case K::Tap:
    case K::Down:
    case K::Move:
    case K::Up:
    case K::Wheel:
    case K::KeyBack:
    case K::Background:
    case K::Foreground:
    case K::Resize:
      return true;
    case K::Frames:
    case K::Wait:
    case K::Screenshot:
    case K::Dump:
    case K::Quit:
      return false;
  }
  return false;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text,
                                                           std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and the whole line stays. The cut ignores context, so a file
    // name cannot contain '#'; raw keeps the full line for the error message.
    std::string line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& cmd = w[0];
    bool ok = true;
    // Why good-looking numbers are still refused, for the error line.
    std::string limit;
    // Counts the command word too, so "tap 10 20" needs 3. It has to come first in each check
    // below, because the && then keeps w[1] and later words from being read when they are missing.
    auto need = [&](size_t n) { return w.size() == n; };
    if (cmd == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      // An endless or absurd wait would leave a headless run spinning for good.
      limit = " (seconds from 0 to " + std::to_string(kMaxScriptWaitSeconds) + ")";
      ok = need(2) && Number(w[1], c.seconds) && std::isfinite(c.seconds) && c.seconds >= 0 &&
           c.seconds <= kMaxScriptWaitSeconds;
    } else if (cmd == "frames") {
      c.kind = ScriptCommand::Kind::Frames;
      limit = " (a count from 0 to " + std::to_string(kMaxScriptFrames) + ")";
      ok = need(2) && Number(w[1], c.frames) && c.frames >= 0 && c.frames <= kMaxScriptFrames;
    } else if (cmd == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      limit = " (finite numbers)";
      ok = need(3) && Finite(w[1], c.x) && Finite(w[2], c.y);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
      c.kind = cmd == "down"   ? ScriptCommand::Kind::Down
               : cmd == "move" ? ScriptCommand::Kind::Move
                               : ScriptCommand::Kind::Up;
      limit = " (finite numbers)";
      ok = need(4) && Number(w[1], c.pointerId) && Finite(w[2], c.x) && Finite(w[3], c.y);
    } else if (cmd == "wheel") {
      c.kind = ScriptCommand::Kind::Wheel;
      limit = " (finite numbers)";
      ok = need(4) && Finite(w[1], c.x) && Finite(w[2], c.y) && Finite(w[3], c.steps);
    } else if (cmd == "key") {
      c.kind = ScriptCommand::Kind::KeyBack;
      ok = need(2) && w[1] == "back";
    } else if (cmd == "background") {
      c.kind = ScriptCommand::Kind::Background;
      ok = need(1);
    } else if (cmd == "foreground") {
      c.kind = ScriptCommand::Kind::Foreground;
      ok = need(1);
    } else if (cmd == "screenshot" || cmd == "dump") {
      c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
      ok = need(2);
      // Only a line with the right word count has a w[1] to read; a file name with a space makes
      // three words and is refused.
      if (ok) c.file = w[1];
    } else if (cmd == "resize") {
      c.kind = ScriptCommand::Kind::Resize;
      limit = " (whole pixels from 1 to " + std::to_string(kMaxScriptScreenSide) + ")";
      ok = need(3) && Number(w[1], c.width) && Number(w[2], c.height) && c.width >= 1 &&
           c.height >= 1 && c.width <= kMaxScriptScreenSide && c.height <= kMaxScriptScreenSide;
    } else if (cmd == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      ok = need(1);
    } else {
      error = "script line " + std::to_string(lineNo) + ": unknown command '" + cmd + "': " + raw;
      return std::nullopt;
    }
    if (!ok) {
      error = "script line " + std::to_string(lineNo) + ": bad arguments for '" + cmd + "'" +
              limit + ": " + raw;
      return std::nullopt;
    }
    out.push_back(std::move(c));
  }
  return out;
}

void ScriptRunner::RunEndOfFrame() {
  // The requests run from a local list, so pendingEnd_ is already empty for whatever is queued
  // next. The clear matters because a moved-from vector has no guaranteed content.
  auto actions = std::move(pendingEnd_);
  pendingEnd_.clear();
  for (auto& a : actions)
    a();
}

void ScriptRunner::BeforeFrame(Engine& engine, double frameTime, const Hooks& hooks) {
  // The release goes in ahead of new commands. With "tap 1 1" and then "tap 5 5", the first frame
  // gets one press, the second gets the release at 1,1 followed by the press at 5,5.
  if (pendingUp_) {
    engine.QueueInput(*pendingUp_);
    pendingUp_.reset();
  }
  // After "frames 3" the next two calls count down to 2 and 1 and return; the third reaches 0 and
  // goes on to the next command in that same call.
  if (framesLeft_ > 0 && --framesLeft_ > 0) return;
  if (resumeAt_) {
    // The small tolerance absorbs rounding in the frame time: a wait of 0.5 begun at 2.0 ends at
    // 2.5, and a frame at 2.4999995 already counts as there.
    if (frameTime + 1e-6 < *resumeAt_) return;
    resumeAt_.reset();
  }
  using K = ScriptCommand::Kind;
  using E = InputEvent::Kind;
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    // A screenshot or dump is taken at the end of its frame: input that follows it in the script
    // waits for the next frame, so the file shows the screen as it was when the script reached it.
    if (!pendingEnd_.empty() && MovesTheGame(c.kind)) {
      // Steps back to the command just taken, so the next call starts with it and nothing is
      // skipped.
      --next_;
      return;
    }
    switch (c.kind) {
      case K::Frames:
        // The next command runs once this many frames have gone by.
        if (c.frames > 0) {
          framesLeft_ = c.frames;
          return;
        }
        break;
      case K::Wait:
        if (c.seconds > 0) {
          resumeAt_ = frameTime + c.seconds;
          return;
        }
        break;
      case K::Tap: {
        InputEvent down{E::PointerDown, 0, {c.x, c.y}};
        engine.QueueInput(down);
        InputEvent up{E::PointerUp, 0, {c.x, c.y}};
        pendingUp_ = up;
        return;  // the release comes with the next frame, and so does the next command
      }
      case K::Down:
        engine.QueueInput({E::PointerDown, c.pointerId, {c.x, c.y}});
        break;
      case K::Move:
        engine.QueueInput({E::PointerMove, c.pointerId, {c.x, c.y}});
        break;
      case K::Up:
        engine.QueueInput({E::PointerUp, c.pointerId, {c.x, c.y}});
        break;
      case K::Wheel: {
        InputEvent e{E::Wheel, 0, {c.x, c.y}};
        // One script step is 0.1 of the event's wheel value: 3 steps give 0.3, and -3 give -0.3.
        e.wheel = c.steps * 0.1f;
        engine.QueueInput(e);
        break;
      }
      case K::KeyBack:
        engine.QueueInput({E::BackKey});
        break;
      case K::Background:
        engine.QueueInput({E::Pause});
        break;
      case K::Foreground:
        engine.QueueInput({E::Resume});
        break;
      case K::Screenshot:
        if (hooks.screenshot) {
          auto path = std::filesystem::path(c.file);
          // The hook and the path are copied into the request, because it runs after this call has
          // returned, when the caller's hooks may no longer exist.
          auto hook = hooks.screenshot;
          pendingEnd_.push_back([hook, path] { hook(path); });
        }
        break;
      case K::Dump:
        if (hooks.dump) {
          auto path = std::filesystem::path(c.file);
          auto hook = hooks.dump;
          pendingEnd_.push_back([hook, path] { hook(path); });
        }
        break;
      case K::Resize:
        if (hooks.resize) {
          hooks.resize(c.width, c.height);
        } else {
          InputEvent e{E::Resize};
          e.width = c.width;
          e.height = c.height;
          engine.QueueInput(e);
        }
        break;
      case K::Quit:
        engine.RequestQuit();
        // Drops the commands after quit, so Finished() holds from here on.
        next_ = commands_.size();
        return;
    }
  }
}

}  // namespace quill
