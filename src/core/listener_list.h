#pragma once
// The listener list behind the broadcast channels.
//
// A listener is a target object with one of its member functions, or a free function. Unlike a
// std::function it keeps its identity, so a subscriber can remove exactly what it added:
// equal target, equal handler.
//
// The list is immutable once published. Adding or removing builds a new list and swaps it in
// with one atomic compare-and-swap; a broadcast walks the list it loaded when it began. So a
// listener added during a broadcast is first called by the next one, a listener removed during
// a broadcast is still called by the current one, and no broadcast sees a half-changed list.
//
// subscribe() adds a listener and returns the handle that removes it again (its last
// occurrence, as removeLast); the handle holds the list weakly, so either may go first.
#include <algorithm>
#include "core/atomic_shared_ptr.h"
#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/subscription.h"

namespace lunhui::detail {

template <class... Args>
class Listener {
 public:
  template <class Owner, class... Params>
  static Listener member(Owner* target, void (Owner::*handler)(Params...)) {
    return Listener(target, handler, &kMemberOps<Owner, void (Owner::*)(Params...)>);
  }

  template <class... Params>
  static Listener function(void (*handler)(Params...)) {
    return Listener(nullptr, handler, &kFunctionOps<void (*)(Params...)>);
  }

  void operator()(Args... args) const { ops_->invoke(*this, args...); }

  friend bool operator==(const Listener& a, const Listener& b) {
    return a.ops_ == b.ops_ && a.target_ == b.target_ && a.ops_->sameHandler(a, b);
  }

 private:
  // One table per kind of handler: its address tells the kinds apart, its functions know how to
  // read the stored handler back.
  struct Ops {
    void (*invoke)(const Listener&, Args...);
    bool (*sameHandler)(const Listener&, const Listener&);
  };

  // Large enough for a member function pointer on every ABI we build for (two words).
  static constexpr std::size_t kHandlerBytes = 2 * sizeof(void*);

  template <class Handler>
  Listener(void* target, Handler handler, const Ops* ops) : target_(target), ops_(ops) {
    static_assert(sizeof(Handler) <= kHandlerBytes);
    std::memcpy(handler_, &handler, sizeof(Handler));
  }

  template <class Handler>
  Handler handler() const {
    Handler h;
    std::memcpy(&h, handler_, sizeof(Handler));
    return h;
  }

  template <class Handler>
  static bool sameHandler(const Listener& a, const Listener& b) {
    return a.handler<Handler>() == b.handler<Handler>();
  }

  template <class Owner, class Handler>
  static void invokeMember(const Listener& self, Args... args) {
    (static_cast<Owner*>(self.target_)->*self.handler<Handler>())(args...);
  }

  template <class Handler>
  static void invokeFunction(const Listener& self, Args... args) {
    self.handler<Handler>()(args...);
  }

  template <class Owner, class Handler>
  static constexpr Ops kMemberOps{&invokeMember<Owner, Handler>, &sameHandler<Handler>};
  template <class Handler>
  static constexpr Ops kFunctionOps{&invokeFunction<Handler>, &sameHandler<Handler>};

  void* target_;
  alignas(void*) unsigned char handler_[kHandlerBytes] = {};
  const Ops* ops_;
};

template <class... Args>
class ListenerList {
 public:
  using Entry = Listener<Args...>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  void add(const Entry& listener) { shared_->add(listener); }

  // Removes the last occurrence, so that of a listener added twice one call remains.
  void removeLast(const Entry& listener) { shared_->removeLast(listener); }

  Subscription subscribe(const Entry& listener) {
    shared_->add(listener);
    return Subscription([weak = std::weak_ptr<Shared>(shared_), listener] {
      if (auto shared = weak.lock()) shared->removeLast(listener);
    });
  }

  void invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = shared_->list.load();
    if (!snapshot) return;
    for (const Entry& listener : *snapshot) listener(args...);
  }

  std::size_t size() const {
    const std::shared_ptr<const List> snapshot = shared_->list.load();
    return snapshot ? snapshot->size() : 0;
  }

 private:
  using List = std::vector<Entry>;

  // The published list, shared with the subscriptions, which hold it weakly.
  struct Shared {
    AtomicSharedPtr<const List> list;

    void add(const Entry& listener) {
      replace([&](List& next) {
        next.push_back(listener);
        return true;
      });
    }
    void removeLast(const Entry& listener) {
      replace([&](List& next) {
        auto found = std::find(next.rbegin(), next.rend(), listener);
        if (found == next.rend()) return false;
        next.erase(std::next(found).base());
        return true;
      });
    }
    // Builds the edited copy of the current list and publishes it, unless another change was
    // published meanwhile, in which case the edit is made again on that one.
    template <class Edit>
    void replace(Edit edit) {
      std::shared_ptr<const List> current = list.load();
      for (;;) {
        auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
        if (!edit(*next)) return;
        if (list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
      }
    }
  };
  const std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace lunhui::detail
