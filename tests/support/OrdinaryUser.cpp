/*
 * Runs a test body where file permissions really apply. Failures recorded in a forked child stay
 * in its own memory, so its exit status carries the verdict to the parent: 0 for passed, 1 for
 * failed, 77 when the user could not be changed.
 */
#include "support/OrdinaryUser.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace test {

#ifndef __EMSCRIPTEN__
namespace {
constexpr uid_t kOrdinaryUser = 65534;
constexpr int kCannotBecomeUser = 77;

[[noreturn]] void RunInChild(const std::function<void()>& body) {
    // Groups go first: after setuid the process no longer has the right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0) {
        std::fprintf(stderr, "cannot become user %u: %s\n", kOrdinaryUser, std::strerror(errno));
        std::fflush(nullptr);
        ::_exit(kCannotBecomeUser);
    }
    try {
        body();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "threw: " << e.what();
    }
    // _exit does not flush stdio, so buffered failure messages would be lost without this.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
}
}  // namespace
#endif

void AsOrdinaryUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "permission bits do not bind root, and the wasm build has no fork() to drop it";
#else
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_NE(child, -1) << "fork: " << std::strerror(errno);
    if (child == 0) {
        RunInChild(body);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << "waitpid: " << std::strerror(errno);
    // Tested before the verdict, so a refused user change skips the test rather than failing it.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotBecomeUser) {
        GTEST_SKIP() << "root cannot become user " << kOrdinaryUser << " here";
    }
    bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the checks above failed as user " << kOrdinaryUser << " (wait status " << status
                        << ")";
#endif
}

}  // namespace test
