#pragma once
// std::atomic<std::shared_ptr<T>> where the standard library has it (libstdc++); the older
// libc++ of Debian's emscripten has only the free atomic functions on a shared_ptr, which do
// the same.
#include <atomic>
#include <memory>
#include <version>

namespace lunhui {

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicSharedPtr {
 public:
  std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
  }

 private:
  std::shared_ptr<T> value_;
};
#endif

}  // namespace lunhui
