#pragma once
// Application-wide singleton: the first component of type T stays, survives the loading of
// other screens, and later components of type T remove themselves.
//
//   class PoolManager : public PersistentSingleton<PoolManager> {
//    public:
//     void create() override { PersistentSingleton::create(); ...own creation... }
//   };
//
// Creation step, in this order:
//   1. No live instance registered (never set, or its screen object was destroyed): register
//      this component.
//   2. Otherwise, if the registered one is another component: destroy this component's screen
//      object at the end of the current frame (unless this component ends first); the
//      registered instance stays.
//   3. In every case, mark this component's screen object to survive the loading of another
//      screen.
// The component's screen object must outlive the frame in which the creation step ran.
// Kept for the game's rules, which name it; nothing in the game uses it yet (docs/architecture.md,
// "Kept for the rules").
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {

template <class T>
class PersistentSingleton : public Behaviour {
 public:
  static T* Instance() { return static_cast<T*>(registered_); }

  // The screen object the component sits on.
  ScreenObject& screenObject() const { return object_; }

  virtual void create() {
    if (!hasLiveInstance()) {
      registered_ = this;
    } else if (registered_ != this) {
      destroyObject_ = loop().atEndOfFrame([this] { object_.destroy(); });
    }
    object_.setSurvivesScreenLoad(true);
  }

 protected:
  PersistentSingleton(FrameLoop& loop, ScreenObject& object) : Behaviour(loop), object_(object) {}
  ~PersistentSingleton() override {
    if (registered_ == this) registered_ = nullptr;
  }

 private:
  static bool hasLiveInstance() { return registered_ != nullptr && !registered_->object_.destroyed(); }

  static inline PersistentSingleton* registered_ = nullptr;
  ScreenObject& object_;
  Subscription destroyObject_;
};

}  // namespace lunhui
