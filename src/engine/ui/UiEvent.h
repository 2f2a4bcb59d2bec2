#pragma once
// A list of handlers bound to a widget event (a button's click, a slider's
// change). Handlers run in the order they were added. A handler may add or
// clear handlers while the event runs: that takes effect from the next Invoke.
// Copying a widget (Instantiate) copies its handlers.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    // A copy, so handlers that rebind this event cannot invalidate the loop.
    const std::vector<Handler> run = handlers_;
    for (const Handler& h : run) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eng
