#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace quill {

// An ended-notification of an animation driver: a list of callbacks that the one who starts a
// play sets (replacing), adds to or clears. Raising calls the callbacks the list held at that
// moment, all of them, even when one of them clears or refills the list: a close requested
// twice holds two input blocks, and both of its ended callbacks must run to give them back.
class ActionList {
 public:
  using Action = std::function<void()>;

  void Set(Action action) {
    actions_.clear();
    if (action) actions_.push_back(std::move(action));
  }
  void Add(Action action) {
    if (action) actions_.push_back(std::move(action));
  }
  void Clear() { actions_.clear(); }
  bool IsSet() const { return !actions_.empty(); }
  size_t Count() const { return actions_.size(); }

  void Invoke() const {
    const std::vector<Action> snapshot = actions_;
    for (const Action& a : snapshot)
      a();
  }

 private:
  std::vector<Action> actions_;
};

}  // namespace quill
