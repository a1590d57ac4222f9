#pragma once
// Per-screen singleton: the newest component of type T is the one everybody reaches.
//
//   class CombatUISystem : public Singleton<CombatUISystem> { ... };
//   CombatUISystem::Instance()->...
//
// The creation step registers the component without looking for an earlier one: a second
// component of type T takes over Instance, and the first stays alive but unreachable through
// it. Destroying the component (its destruction step) does not clear Instance. Only when the
// C++ object itself goes away does Instance fall back to null, so it never points at freed memory.
namespace lunhui {

template <class T>
class Singleton {
 public:
  static T* Instance() { return static_cast<T*>(registered_); }

  // The creation step; a derived type that has its own calls this one first.
  void create() { registered_ = this; }

 protected:
  Singleton() = default;
  ~Singleton() {
    if (registered_ == this) registered_ = nullptr;
  }
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline Singleton* registered_ = nullptr;
};

}  // namespace lunhui
