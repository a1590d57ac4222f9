#pragma once
// A listener's hold on a multicast list (Notification, the event channels, the frame loop's
// per-frame updates). Move-only; destroying it, or reset(), removes the listener. Either side
// may go first: a handle whose list is already gone removes nothing.
//
//   class Panel {
//     Subscription onImmo_;                       // removed with the panel
//     void create() { onImmo_ = immo.OnImmo.subscribe([this] { Refresh(); }); }
//   };
#include <functional>
#include <utility>

namespace lunhui {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  // `cancel` removes the listener; the list hands it out with its subscribe call.
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Removes the listener now; later calls do nothing.
  void reset() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }
  // Whether this handle still holds a listener (false once reset or moved from).
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace lunhui
