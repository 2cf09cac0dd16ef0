// A list of handlers for one ad event. Subscribing the same handler twice makes it run twice,
// as with the multicast delegates of mobile ads SDKs; code that subscribes on every show
// piles handlers up, and the game depends on that.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace zk {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  AdEvent& operator+=(Handler handler) {
    subscribe(std::move(handler));
    return *this;
  }
  void clear() { handlers_.clear(); }
  std::size_t handlerCount() const { return handlers_.size(); }

  // Runs every handler subscribed when the event began, even if a handler subscribes more
  // or destroys the ad: handlers routinely re-create their own ad from inside an event.
  void raise(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      if (h) h(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace zk
