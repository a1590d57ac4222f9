#pragma once
// The one-parameter broadcast channels: the same rules as VoidEventChannel (core/event_channel.h)
// for listeners that take one argument. The game's rules name them as part of the foundation,
// but the game wires only parameterless channels; see docs/architecture.md, "Kept for the rules".
#include <concepts>
#include <string>

#include "core/listener_list.h"

namespace lunhui {

class ScreenObject;

// The same with listeners that take one argument; every listener receives the same value. A
// handler may take the value as T or as const T&.
template <class T>
class OneParameterEventChannel {
 public:
  // A free note for whoever wires the game's data; nothing reads it.
  std::string comment;

  template <class Target, class Owner, class Param>
    requires std::derived_from<Target, Owner> && std::convertible_to<const T&, Param>
  void AddListener(Target* target, void (Owner::*handler)(Param)) {
    listeners_.add(Listener::member(static_cast<Owner*>(target), handler));
  }
  template <class Param>
    requires std::convertible_to<const T&, Param>
  void AddListener(void (*handler)(Param)) {
    listeners_.add(Listener::function(handler));
  }

  template <class Target, class Owner, class Param>
    requires std::derived_from<Target, Owner> && std::convertible_to<const T&, Param>
  Subscription subscribe(Target* target, void (Owner::*handler)(Param)) {
    return listeners_.subscribe(Listener::member(static_cast<Owner*>(target), handler));
  }
  template <class Param>
    requires std::convertible_to<const T&, Param>
  Subscription subscribe(void (*handler)(Param)) {
    return listeners_.subscribe(Listener::function(handler));
  }

  // Removes the last occurrence of that target and handler; nothing happens if there is none.
  template <class Target, class Owner, class Param>
    requires std::derived_from<Target, Owner> && std::convertible_to<const T&, Param>
  void RemoveListenner(Target* target, void (Owner::*handler)(Param)) {
    listeners_.removeLast(Listener::member(static_cast<Owner*>(target), handler));
  }
  template <class Param>
    requires std::convertible_to<const T&, Param>
  void RemoveListenner(void (*handler)(Param)) {
    listeners_.removeLast(Listener::function(handler));
  }

  void Broadcast(const T& value) const { listeners_.invoke(value); }

  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  using Listener = detail::Listener<const T&>;
  detail::ListenerList<const T&> listeners_;
};

// The typed channels of the game's data. They add nothing to the generic channel; they exist so
// that a channel object's type names what it carries.
class BoolEventChannel : public OneParameterEventChannel<bool> {};
class FloatEventChannel : public OneParameterEventChannel<float> {};
class StringEventChannel : public OneParameterEventChannel<std::string> {};
class ScreenObjectEventChannel : public OneParameterEventChannel<ScreenObject*> {};

}  // namespace lunhui
