#pragma once
// Steps the game at a real 60 Hz on the io_context's thread. Each frame gets the real time
// since the previous one; after a stall (a suspended laptop, a debugger) a frame takes at most
// kMaxFrameSeconds, and the cadence starts over from now rather than rushing to catch up.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>

namespace lunhui {

class FrameTimer {
 public:
  static constexpr std::chrono::nanoseconds kPeriod{1'000'000'000 / 60};
  static constexpr double kMaxFrameSeconds = 0.25;

  FrameTimer(boost::asio::io_context& io, std::function<void(double realDt)> frame);
  void start();
  void stop();

 private:
  void schedule();
  void onTimer();

  boost::asio::steady_timer timer_;
  std::function<void(double)> frame_;
  std::chrono::steady_clock::time_point next_;
  std::chrono::steady_clock::time_point last_;
  bool running_ = false;
};

}  // namespace lunhui
