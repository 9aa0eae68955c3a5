/*
 * Links the coroutines of a sequence chain through one shared SequenceState. Each wait records
 * there what it waits for and which coroutine to resume, so whoever drives the chain needs only
 * that state, however deep the nesting.
 */
#include "platform/engine/sequence.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"

namespace quill {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A finished child hands control straight to its parent, with current moved up first. A root has
  // no continuation: it marks the state done and returns to whoever resumed it.
  if (p.continuation) {
    p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  // Game code does not throw; a sequence that does is ended here rather than taking the frame
  // loop down with it.
  Log::Error("A timed sequence ended with an exception");
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  // The child must have the shared state before it runs, as its first wait writes there. Returning
  // its handle starts it at once.
  child.state = parent.promise().state;
  child.continuation = parent;
  child.state->current = handle_;
  return handle_;
}

namespace detail {
void BeginWait(Sequence::Handle h, SequenceWait wait) {
  SequenceState* st = h.promise().state;
  wait.frame = Time::frameCount();
  st->wait = std::move(wait);
  st->current = h;
}
}  // namespace detail

void Seconds::await_suspend(Sequence::Handle h) const {
  SequenceWait w;
  // A zero or negative time still gives up control until the next frame.
  if (seconds <= 0) {
    w.kind = SequenceWait::Kind::NextFrame;
  } else {
    w.kind = SequenceWait::Kind::Seconds;
    w.resumeAt = Time::timeAsDouble() + seconds;
  }
  detail::BeginWait(h, std::move(w));
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  SequenceWait w;
  w.kind = SequenceWait::Kind::NextFrame;
  detail::BeginWait(h, std::move(w));
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
  SequenceWait w;
  w.kind = SequenceWait::Kind::EndOfFrame;
  detail::BeginWait(h, std::move(w));
}

void Until::await_suspend(Sequence::Handle h) const {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.condition = condition;
  detail::BeginWait(h, std::move(w));
}

}  // namespace quill
