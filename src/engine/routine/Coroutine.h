#pragma once

// Older libc++ (the browser toolchain's) ships the coroutine library only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
#endif

#if defined(__cpp_lib_coroutine)
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
