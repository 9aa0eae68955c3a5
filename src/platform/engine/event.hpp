#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quill {

// An object whose end can be observed: components and scene objects hand out a weak lifetime and
// answer whether they have been marked for destruction.
template <typename T>
concept HasLifetime = requires(const T* t) {
  { t->lifetime() } -> std::convertible_to<std::weak_ptr<void>>;
  { t->IsDestroyed() } -> std::convertible_to<bool>;
};

// A multicast notification. Handlers run synchronously in subscription order. A handler may add
// or remove handlers (itself included) while the event is being raised: removed handlers that
// have not run yet are skipped, added ones wait for the next raise.
//
// A member handler of a component (or scene object) lives no longer than its object: once the
// object is marked for destruction the handler is skipped, and once it is gone it is dropped,
// so a subscriber that forgets to unsubscribe never receives a call on freed memory.
template <typename... Args>
class Event {
 public:
  using Token = uint64_t;
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Add(Handler handler) { return AddEntry(std::move(handler), nullptr, {}, {}); }

  // Subscribes obj->method; the same pair removes it again.
  template <typename T, typename M>
  Token Add(T* obj, M method) {
    std::function<bool()> alive;
    if constexpr (HasLifetime<T>) {
      alive = [obj, life = obj->lifetime()] { return !life.expired() && !obj->IsDestroyed(); };
    }
    return AddEntry([obj, method](Args... args) { (obj->*method)(args...); }, obj,
                    MethodKey(method), std::move(alive));
  }

  // Runs once and removes itself before it runs.
  Token AddOnce(Handler handler) {
    auto token = std::make_shared<Token>(0);
    *token = Add([this, token, h = std::move(handler)](Args... args) {
      Remove(*token);
      h(args...);
    });
    return *token;
  }

  bool Remove(Token token) {
    for (auto& e : entries_) {
      if (e.token == token && e.live) return Kill(e);
    }
    return false;
  }

  template <typename T, typename M>
  bool Remove(T* obj, M method) {
    const auto key = MethodKey(method);
    for (auto& e : entries_) {
      if (e.live && e.object == obj && e.method == key) return Kill(e);
    }
    return false;
  }

  // Drops every handler bound to obj, whatever the method.
  void RemoveAllOf(const void* obj) {
    // Mark first and compact once: compacting per entry would shift the entries under the loop.
    for (auto& e : entries_) {
      if (e.object == obj) e.live = false;
    }
    Compact();
  }

  void Clear() {
    for (auto& e : entries_)
      e.live = false;
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!entries_[i].live) continue;
      if (entries_[i].alive && !entries_[i].alive()) {
        entries_[i].live = false;
        continue;
      }
      // Copy: the handler may add entries and reallocate the vector under us.
      std::shared_ptr<Handler> h = entries_[i].handler;
      (*h)(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Handlers that would run now: those of objects that are gone or going do not count.
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
      n += e.live && (!e.alive || e.alive()) ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<Handler> handler;
    const void* object;
    std::vector<unsigned char> method;
    std::function<bool()> alive;  // empty for handlers not tied to an object's lifetime
    bool live;
  };

  template <typename M>
  static std::vector<unsigned char> MethodKey(M method) {
    std::vector<unsigned char> key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  Token AddEntry(Handler handler, const void* obj, std::vector<unsigned char> method,
                 std::function<bool()> alive) {
    const Token t = ++nextToken_;
    entries_.push_back({t, std::make_shared<Handler>(std::move(handler)), obj, std::move(method),
                        std::move(alive), true});
    return t;
  }

  bool Kill(Entry& e) {
    e.live = false;
    Compact();
    return true;
  }

  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }

  std::vector<Entry> entries_;
  Token nextToken_ = 0;
  int depth_ = 0;
};

}  // namespace quill
