#pragma once
// The lifecycle every object of a screen goes through. The screen runs each object's create()
// immediately followed by its activate() in the screen order, then every start() once before the
// first frame, and every destroy() in reverse order when it goes away. Each step is empty unless
// an object has something to do in it:
//   create()   makes its records, binds its buttons, subscribes to notifications;
//   activate() loads its persisted state (a key is read only if it exists);
//   start()    writes the first label texts and runs the first recounts;
//   destroy()  lets go of what it subscribed.
namespace lunhui {

class Component {
 public:
  virtual ~Component() = default;
  virtual void create() {}
  virtual void activate() {}
  virtual void start() {}
  virtual void destroy() {}
};

}  // namespace lunhui
