#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ (emscripten's, clang 14) still keeps coroutines under their
// experimental name; the compiler accepts either.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <utility>

namespace quill {

// What a suspended sequence is waiting for.
struct SequenceWait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double resumeAt = 0;  // game time, for Seconds
  int64_t frame = 0;    // frame in which the wait began
  std::function<bool()> condition;
};

// Shared by a root sequence and every child sequence it awaits.
struct SequenceState {
  SequenceWait wait;
  std::coroutine_handle<> current;  // innermost suspended coroutine of the chain
  bool done = false;
};

// A timed sequence: a coroutine that waits with `co_await Seconds(s)`, `NextFrame()`,
// `EndOfFrame()`, `Until(pred)` or another Sequence. Start it with Component::StartSequence;
// it runs at once up to its first wait and belongs to that component from then on.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a sequence runs it as a child: the parent resumes once the child has finished.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
void BeginWait(Sequence::Handle h, SequenceWait wait);
}

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace quill
