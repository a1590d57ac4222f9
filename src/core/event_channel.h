#pragma once
// Broadcast channels: one component announces that something happened, any number of others
// hear it, and neither holds a reference to the other, only to the same channel object.
//
// A channel is shared data, made once with the game's data and referenced by every component
// wired to it; no holder owns it. Its listener list is not saved: it starts empty at every
// launch. A component that can be destroyed while the channel lives listens through
// subscribe(), whose handle removes the listener when the component (or its destruction step)
// lets it go: a listener left behind would be called on a destroyed component.
//
//   attack_ = channel.subscribe(this, &BattleSystem::PlayerAttackEnemy);  // a Subscription member
//   channel.Broadcast();
//
// AddListener and RemoveListenner add and remove by hand (same channel, same target, same
// handler), for listeners that outlive every broadcast anyway.
//
// Listeners are called in the order they were added; one added twice is called twice. See
// listener_list.h for what a broadcast sees of changes made while it runs.
#include <concepts>
#include <string>

#include "core/listener_list.h"

namespace lunhui {

class VoidEventChannel {
 public:
  // A free note for whoever wires the game's data; nothing reads it.
  std::string comment;

  template <class Target, class Owner>
    requires std::derived_from<Target, Owner>
  void AddListener(Target* target, void (Owner::*handler)()) {
    listeners_.add(Listener::member(static_cast<Owner*>(target), handler));
  }
  void AddListener(void (*handler)()) { listeners_.add(Listener::function(handler)); }

  template <class Target, class Owner>
    requires std::derived_from<Target, Owner>
  Subscription subscribe(Target* target, void (Owner::*handler)()) {
    return listeners_.subscribe(Listener::member(static_cast<Owner*>(target), handler));
  }
  Subscription subscribe(void (*handler)()) { return listeners_.subscribe(Listener::function(handler)); }

  // Removes the last occurrence of that target and handler; nothing happens if there is none.
  template <class Target, class Owner>
    requires std::derived_from<Target, Owner>
  void RemoveListenner(Target* target, void (Owner::*handler)()) {
    listeners_.removeLast(Listener::member(static_cast<Owner*>(target), handler));
  }
  void RemoveListenner(void (*handler)()) { listeners_.removeLast(Listener::function(handler)); }

  void Broadcast() const { listeners_.invoke(); }

  // How many listeners the next broadcast will call (a subscriber's tests check its removal).
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  using Listener = detail::Listener<>;
  detail::ListenerList<> listeners_;
};

}  // namespace lunhui
