/*
 * Runs the frame callback on a chain of one-shot waits: start arms the first, each expiry runs a
 * frame and arms the next, and stop ends the chain.
 */
#include "host/frame_timer.h"

#include <algorithm>

namespace lunhui {

using Clock = std::chrono::steady_clock;

FrameTimer::FrameTimer(boost::asio::io_context& io, std::function<void(double)> frame)
    : timer_(io), frame_(std::move(frame)) {}

void FrameTimer::start() {
  running_ = true;
  last_ = Clock::now();
  next_ = last_;
  schedule();
}

void FrameTimer::stop() {
  running_ = false;
  timer_.cancel();
}

void FrameTimer::schedule() {
  next_ += kPeriod;
  const auto now = Clock::now();
  // A deadline 10 ms late is kept and fires at once; one more than a period (about 16.7 ms) late
  // is dropped.
  if (next_ + kPeriod < now) next_ = now + kPeriod;  // fell behind: start the cadence over
  timer_.expires_at(next_);
  timer_.async_wait([this](const boost::system::error_code& ec) {
    if (!ec && running_) onTimer();
  });
}

void FrameTimer::onTimer() {
  const auto now = Clock::now();
  const double dt = std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameSeconds);
  last_ = now;
  frame_(dt);
  // The callback may have called stop, so the flag is read again before rearming.
  if (running_) schedule();
}

}  // namespace lunhui
