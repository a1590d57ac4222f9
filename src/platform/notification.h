#pragma once
// A parameterless multicast callback list, invoked in order of adding. Invoke walks the list as
// it was when the call began, so a handler may add or remove handlers (its own included)
// safely; the change counts from the next invoke.
//
// subscribe() is the usual way: the returned handle removes the handler when it is destroyed,
// so a controller that keeps its handles as members cannot leave a handler behind. add() is for
// handlers that live exactly as long as the notification's owner, such as a screen binding the
// click listeners of its own widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/subscription.h"

namespace lunhui {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  // A handler kept until the notification's end.
  void add(std::function<void()> fn) { state_->add(std::move(fn)); }
  // A handler kept as long as the returned handle.
  Subscription subscribe(std::function<void()> fn) {
    const std::uint64_t id = state_->add(std::move(fn));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->remove(id);
    });
  }
  void invoke() const {
    const std::shared_ptr<const List> snapshot = state_->list;
    for (const Entry& e : *snapshot) (*e.fn)();
  }
  // Last added first: for the check that a group of handlers does not depend on its order.
  void invokeReversed() const {
    const std::shared_ptr<const List> snapshot = state_->list;
    for (auto it = snapshot->rbegin(); it != snapshot->rend(); ++it) (*it->fn)();
  }
  std::size_t size() const { return state_->list->size(); }
  bool empty() const { return state_->list->empty(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const std::function<void()>> fn;
  };
  using List = std::vector<Entry>;
  // Shared with the subscriptions, which hold it weakly.
  struct State {
    std::shared_ptr<const List> list = std::make_shared<const List>();
    std::uint64_t lastId = 0;

    std::uint64_t add(std::function<void()> fn) {
      auto next = std::make_shared<List>(*list);
      next->push_back(Entry{++lastId, std::make_shared<const std::function<void()>>(std::move(fn))});
      list = std::move(next);
      return lastId;
    }
    void remove(std::uint64_t id) {
      auto next = std::make_shared<List>(*list);
      std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
      list = std::move(next);
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace lunhui
