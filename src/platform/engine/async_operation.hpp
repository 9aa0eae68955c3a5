#pragma once

#include <functional>

#include "platform/engine/event.hpp"

namespace quill {

// Work that the engine finishes on a later frame (scene loads, asset release). `completed`
// fires once, on the frame the work is done; handlers added after that run at once.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  void OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (done_) {
      handler(*this);
    } else {
      completed_.Add(std::move(handler));
    }
  }

  // Engine side.
  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    completed_.Invoke(*this);
    completed_.Clear();
  }

 private:
  bool done_ = false;
  float progress_ = 0;
  Event<AsyncOperation&> completed_;
};

}  // namespace quill
