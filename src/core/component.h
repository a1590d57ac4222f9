#pragma once
// The lifecycle every object of a screen goes through. The screen runs each object's create()
// immediately followed by its activate() in the screen order, then every start() once before the
// first frame, and every destroy() in reverse order when it goes away. Each step is empty unless
// an object has something to do in it:
//   create()   makes its records, binds its buttons, subscribes to notifications;
//   activate() loads its persisted state (a key is read only if it exists);
//   start()    writes the first label texts and runs the first recounts;
//   destroy()  lets go of what it subscribed.
// And once the player chooses another notation for numbers (core/number_notation.h):
//   showNumbers() writes its texts that show numbers again, from the values they show.
#include <vector>

namespace lunhui {

class Component {
 public:
  virtual ~Component() = default;
  virtual void create() {}
  virtual void activate() {}
  virtual void start() {}
  virtual void destroy() {}
  virtual void showNumbers() {}
};

// The objects of a screen in their order, and the one way to run their steps.
//
//   order.add(player).add(enemy).add(shop.entries());
class ScreenOrder {
 public:
  ScreenOrder& add(Component& object) {
    objects_.push_back(&object);
    return *this;
  }
  ScreenOrder& add(const std::vector<Component*>& objects) {
    objects_.insert(objects_.end(), objects.begin(), objects.end());
    return *this;
  }

  // Creation immediately followed by activation of each object in order, then every start step.
  void build() {
    for (Component* c : objects_) {
      c->create();
      c->activate();
    }
    for (Component* c : objects_) c->start();
    built_ = true;
  }
  // Every destruction step in reverse order, once, if the screen was built.
  void destroy() {
    if (!built_) return;
    built_ = false;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->destroy();
  }
  ~ScreenOrder() { destroy(); }
  // Every object's texts that show numbers anew, in order, once the screen was built.
  void showNumbers() {
    if (!built_) return;
    for (Component* c : objects_) c->showNumbers();
  }

  const std::vector<Component*>& objects() const { return objects_; }

 private:
  std::vector<Component*> objects_;
  bool built_ = false;
};

}  // namespace lunhui
