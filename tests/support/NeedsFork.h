#pragma once

#include <gtest/gtest.h>

// The browser build runs its tests under node, where fork() does not exist.
#ifdef __EMSCRIPTEN__
#define GRIDEATER_SKIP_WITHOUT_FORK() GTEST_SKIP() << "needs fork(), which the wasm build has not"
#else
#define GRIDEATER_SKIP_WITHOUT_FORK() static_cast<void>(0)
#endif
