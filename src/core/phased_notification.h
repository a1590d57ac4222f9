#pragma once
// A notification whose reactions run in declared phases: every reaction of the first phase, then
// every reaction of the next, whatever order they subscribed in; the listeners without a phase
// (observers: records, backups, test probes) run after the last phase. The phases carry the
// order that decides results (a recount after the resets it reads); within a phase the reactions
// must not depend on each other, which the reversed order checks: a test sets it and expects the
// same game.
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/notification.h"
#include "platform/subscription.h"

namespace lunhui {

// The order of the reactions within one phase: as subscribed (the game), or reversed, for the
// check that they do not depend on each other. Process-wide; see ReversedWithinPhases.
enum class WithinPhaseOrder { AsSubscribed, Reversed };

namespace phased_notification_detail {
inline WithinPhaseOrder& withinPhaseOrder() {
  static WithinPhaseOrder order = WithinPhaseOrder::AsSubscribed;
  return order;
}
}  // namespace phased_notification_detail

// Runs every phase's reactions in reverse while it lives.
class ReversedWithinPhases {
 public:
  ReversedWithinPhases() { phased_notification_detail::withinPhaseOrder() = WithinPhaseOrder::Reversed; }
  ~ReversedWithinPhases() { phased_notification_detail::withinPhaseOrder() = WithinPhaseOrder::AsSubscribed; }
  ReversedWithinPhases(const ReversedWithinPhases&) = delete;
  ReversedWithinPhases& operator=(const ReversedWithinPhases&) = delete;
};

// Phase is an enum class whose last enumerator is Count.
template <class Phase>
class PhasedNotification {
 public:
  static constexpr std::size_t kPhases = static_cast<std::size_t>(Phase::Count);

  PhasedNotification() = default;
  PhasedNotification(const PhasedNotification&) = delete;
  PhasedNotification& operator=(const PhasedNotification&) = delete;

  // A reaction of the given phase, kept as long as the returned handle.
  Subscription subscribe(Phase phase, std::function<void()> fn) { return phases_[index(phase)].subscribe(std::move(fn)); }
  // An observer: it runs after every phase, in the order of subscription.
  Subscription subscribe(std::function<void()> fn) { return observers_.subscribe(std::move(fn)); }
  void add(std::function<void()> fn) { observers_.add(std::move(fn)); }

  void invoke() const {
    const bool reversed = phased_notification_detail::withinPhaseOrder() == WithinPhaseOrder::Reversed;
    for (const Notification& phase : phases_) reversed ? phase.invokeReversed() : phase.invoke();
    observers_.invoke();
  }
  std::size_t size(Phase phase) const { return phases_[index(phase)].size(); }
  std::size_t size() const {
    std::size_t n = observers_.size();
    for (const Notification& phase : phases_) n += phase.size();
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  static constexpr std::size_t index(Phase phase) { return static_cast<std::size_t>(phase); }
  std::array<Notification, kPhases> phases_;
  Notification observers_;
};

}  // namespace lunhui
