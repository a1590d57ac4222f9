/*
 * Runs the game's frames: each step moves the clocks, then runs the queued work in a fixed order
 * of passes. Work lives in heap records with ids from one counter; stopping or cancelling only
 * marks a record dead, and the sweep that ends the step erases it, so callbacks may add or cancel
 * work while a pass walks the lists. A routine runs until a co_await, which stores its wake
 * condition in its record through suspendCurrent, and runRoutines resumes it once that condition
 * holds.
 */
#include "platform/frame_loop.h"

#include <algorithm>
#include <stdexcept>

namespace lunhui {

// Heap-allocated, so a reference to it stays valid when a running routine starts another and the
// list grows.
struct FrameLoop::RoutineRecord {
  std::uint64_t id;
  const Behaviour* owner;
  Routine::Handle handle;
  WakeKind wake = WakeKind::NextFrame;
  Ticks wakeAt{0};
  // Keeps a routine that has already stepped in this frame from being resumed again in it.
  std::uint64_t suspendedInFrame = 0;
  bool running = false;  // inside its own step right now
  bool dead = false;
};

// dueAt is an absolute reading of the record's own clock, so a call on the game clock comes no
// nearer while the game is paused.
struct FrameLoop::CallRecord {
  std::uint64_t id;
  const Behaviour* owner;
  Clock clock;
  Ticks dueAt;
  std::function<void()> fn;
  bool dead = false;
};

struct FrameLoop::UpdateRecord {
  std::uint64_t id;
  std::function<void()> fn;
  bool dead = false;
};

struct FrameLoop::EndOfFrameRecord {
  std::uint64_t id;
  std::function<void()> fn;
  bool dead = false;
};

namespace {
FrameLoop* currentLoop = nullptr;  // the loop whose routine is being stepped
}

namespace detail {
// Reached from the awaitables. The promise carries the loop and id that start() wrote into it, so
// no global lookup is needed.
void suspendRoutine(Routine::promise_type& promise, WakeKind kind, double seconds) {
  if (promise.loop == nullptr) throw std::logic_error("a Routine must be started on a FrameLoop");
  promise.loop->suspendCurrent(promise.id, kind, seconds);
}
}  // namespace detail

FrameLoop::FrameLoop(double fixedStep) : fixedStep_(fixedStep) {}

FrameLoop::~FrameLoop() {
  // Comes first because callbacks and coroutine frames destroyed below or with the members may
  // themselves hold subscriptions, which would otherwise call back into lists being torn down.
  self_.reset();  // the update subscriptions left find no loop
  for (auto& r : routines_)
    if (!r->dead && r->handle) r->handle.destroy();
}

void FrameLoop::tick(double realDt) { step(toTicks(realDt)); }

void FrameLoop::step(Ticks realDt) {
  ++frameCount_;
  realDt_ = realDt;
  realTicks_ += realDt;
  if (!paused_) gameTicks_ += realDt;

  // The queue is emptied before its entries run, so input posted by a handler waits for the next
  // frame and cannot disturb this loop.
  auto input = std::exchange(input_, {});
  for (auto& fn : input) fn();

  runUpdates();
  runRoutines();
  runDelayedCalls();
  runEndOfFrame();
  sweep();
}

void FrameLoop::advance(double seconds, double frame) {
  const Ticks length = toTicks(frame);
  if (length <= Ticks{0}) return;
  const Ticks end = realTicks_ + toTicks(seconds);
  while (realTicks_ + length / 2 < end) step(length);
}

void FrameLoop::post(std::function<void()> fn) { input_.push_back(std::move(fn)); }

Subscription FrameLoop::onUpdate(std::function<void()> fn) {
  const std::uint64_t id = nextId_++;
  updates_.push_back(std::make_unique<UpdateRecord>(UpdateRecord{id, std::move(fn)}));
  // Holds the id and a weak pointer, so dropping the handle after the loop is gone, or after the
  // record was swept, does nothing.
  return Subscription([weak = std::weak_ptr<FrameLoop*>(self_), id] {
    if (auto loop = weak.lock()) (*loop)->removeUpdate(id);
  });
}

void FrameLoop::removeUpdate(std::uint64_t id) {
  for (auto& u : updates_)
    if (u->id == id) u->dead = true;
}

// The size is read again on each turn, so an update registered during this pass already runs in
// it, unlike new routines and delayed calls.
void FrameLoop::runUpdates() {
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    if (!updates_[i]->dead) {
      auto fn = updates_[i]->fn;  // the update may remove itself
      fn();
    }
  }
}

Subscription FrameLoop::atEndOfFrame(std::function<void()> fn) {
  const std::uint64_t id = nextId_++;
  endOfFrame_.push_back(std::make_unique<EndOfFrameRecord>(EndOfFrameRecord{id, std::move(fn)}));
  return Subscription([weak = std::weak_ptr<FrameLoop*>(self_), id] {
    if (auto loop = weak.lock()) (*loop)->cancelEndOfFrame(id);
  });
}

void FrameLoop::cancelEndOfFrame(std::uint64_t id) {
  for (auto& e : endOfFrame_)
    if (e->id == id) e->dead = true;
}

void FrameLoop::runEndOfFrame() {
  // Work added during this pass runs at the end of the next frame; work cancelled by an earlier
  // entry of this pass does not run.
  const std::size_t count = endOfFrame_.size();
  for (std::size_t i = 0; i < count; ++i) {
    EndOfFrameRecord* record = endOfFrame_[i].get();
    if (record->dead) continue;
    // Marked before it runs, so it runs once, and dropping its handle from inside fn changes
    // nothing.
    record->dead = true;
    auto fn = std::move(record->fn);
    fn();
  }
}

RoutineHandle FrameLoop::start(Behaviour* owner, Routine routine) {
  // Takes the frame from the Routine, whose destructor then has nothing to destroy; from here the
  // record owns it.
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  const std::uint64_t id = nextId_++;
  // Both must be set before the first resume, because the first co_await reads them.
  handle.promise().loop = this;
  handle.promise().id = id;
  routines_.push_back(std::make_unique<RoutineRecord>(RoutineRecord{id, owner, handle}));
  RoutineRecord& record = *routines_.back();
  resume(record);  // runs up to its first wait
  // The handle is empty when the routine finished or was stopped within its first step.
  return record.dead ? RoutineHandle{} : RoutineHandle{id};
}

// Ids start at 1, so an empty handle, with id 0, finds nothing.
FrameLoop::RoutineRecord* FrameLoop::findRoutine(std::uint64_t id) const {
  for (auto& r : routines_)
    if (r->id == id && !r->dead) return r.get();
  return nullptr;
}

void FrameLoop::suspendCurrent(std::uint64_t id, WakeKind kind, double seconds) {
  RoutineRecord* record = findRoutine(id);
  // A routine stopped during its own step is already dead: its wait is dropped, and resume()
  // destroys it.
  if (record == nullptr) return;
  record->wake = kind;
  record->suspendedInFrame = frameCount_;
  // Counted from the clock of the current frame, not from the previous deadline: a 0.5 second wait
  // begun at 2.01 ends at 2.51, so each wait's overshoot adds up in a repeating routine.
  if (kind == WakeKind::GameTime) record->wakeAt = gameTicks_ + toTicks(seconds);
  if (kind == WakeKind::RealTime) record->wakeAt = realTicks_ + toTicks(seconds);
}

void FrameLoop::resume(RoutineRecord& record) {
  FrameLoop* outer = std::exchange(currentLoop, this);
  record.running = true;
  record.handle.resume();
  record.running = false;
  currentLoop = outer;
  // Copied out first, because the promise that holds it is destroyed with the frame. The exception
  // then leaves through start() or tick().
  std::exception_ptr error = record.handle.promise().error;
  if (record.dead || record.handle.done()) destroyRoutine(record);
  if (error) std::rethrow_exception(error);
}

void FrameLoop::destroyRoutine(RoutineRecord& record) {
  // Set before the frame is destroyed, so that a destructor of one of its locals that stops this
  // routine again finds no live record.
  record.dead = true;
  if (record.running) return;  // destroyed once its step returns
  if (record.handle) {
    record.handle.destroy();
    record.handle = {};
  }
}

void FrameLoop::stop(RoutineHandle handle) {
  if (RoutineRecord* record = findRoutine(handle.id)) destroyRoutine(*record);
}

// Walks by index because destroying a frame runs destructors that may add routines. A null owner
// matches the routines started without one.
void FrameLoop::stopAll(const Behaviour* owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineRecord& record = *routines_[i];
    if (!record.dead && record.owner == owner) destroyRoutine(record);
  }
}

bool FrameLoop::isRunning(RoutineHandle handle) const { return findRoutine(handle.id) != nullptr; }

std::size_t FrameLoop::routineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

std::size_t FrameLoop::updateCount() const {
  return static_cast<std::size_t>(std::count_if(updates_.begin(), updates_.end(), [](auto& u) { return !u->dead; }));
}

void FrameLoop::runRoutines() {
  // Routines started during this pass wait for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *routines_[i];
    // A routine started by input or an update has had its first step this frame and waits. One
    // started before the first tick holds frame 0, while the first frame is 1, so it may run.
    if (record.dead || record.suspendedInFrame == frameCount_) continue;
    bool due = false;
    switch (record.wake) {
      case WakeKind::NextFrame: due = true; break;
      case WakeKind::GameTime: due = gameTicks_ >= record.wakeAt; break;
      case WakeKind::RealTime: due = realTicks_ >= record.wakeAt; break;
    }
    if (due) resume(record);
  }
}

// With 0 seconds, a call scheduled from input, an update or a routine still runs in the same
// frame, as the delayed calls come after those.
DelayedCall FrameLoop::after(double seconds, Clock clock, std::function<void()> fn, Behaviour* owner) {
  const std::uint64_t id = nextId_++;
  calls_.push_back(std::make_unique<CallRecord>(CallRecord{id, owner, clock, now(clock) + toTicks(seconds), std::move(fn)}));
  return DelayedCall{id};
}

// Only marks the record, since runDelayedCalls may hold a pointer to it.
void FrameLoop::cancel(DelayedCall call) {
  for (auto& c : calls_)
    if (c->id == call.id) c->dead = true;
}

void FrameLoop::cancelAll(const Behaviour* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->dead = true;
}

bool FrameLoop::isPending(DelayedCall call) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](auto& c) { return c->id == call.id && !c->dead; });
}

void FrameLoop::runDelayedCalls() {
  // Calls due now run in order of their due time, then of scheduling; calls scheduled during
  // this pass run in a later frame.
  std::vector<CallRecord*> due;
  for (auto& c : calls_)
    if (!c->dead && now(c->clock) >= c->dueAt) due.push_back(c.get());
  std::stable_sort(due.begin(), due.end(), [](CallRecord* a, CallRecord* b) { return a->dueAt < b->dueAt; });
  for (CallRecord* c : due) {
    if (c->dead) continue;  // cancelled by an earlier call of this pass
    // The call stops being pending before it runs, so isPending is false inside fn.
    c->dead = true;
    auto fn = std::move(c->fn);
    fn();
  }
}

// Routines go first, so calls scheduled for this owner while their frames are destroyed are
// cancelled too.
void FrameLoop::forget(const Behaviour* owner) {
  stopAll(owner);
  cancelAll(owner);
}

void FrameLoop::sweep() {
  // A routine record goes only once its frame is destroyed and its handle cleared; erasing it
  // earlier would leak the frame.
  std::erase_if(routines_, [](auto& r) { return r->dead && !r->running && !r->handle; });
  std::erase_if(calls_, [](auto& c) { return c->dead; });
  std::erase_if(updates_, [](auto& u) { return u->dead; });
  std::erase_if(endOfFrame_, [](auto& e) { return e->dead; });
}

}  // namespace lunhui
