#pragma once
// The coroutine library under one name for every compiler the game is built with: GCC and
// clang's own libc++ have <coroutine>; the libc++ of Debian's emscripten still has it as
// <experimental/coroutine> only, in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace lunhui::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace lunhui::coro
#else
#include <experimental/coroutine>
namespace lunhui::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lunhui::coro
#endif
