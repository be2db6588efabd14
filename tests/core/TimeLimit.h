#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kestrovan::testing {

/** Runs the body with a time limit, for a case whose fault is a block for ever (a FIFO opened for reading): the
 *  body runs in a child process that the system ends when the limit passes, and the test fails then instead of
 *  stopping the whole run. The child prints its own failures; the parent's test fails with it. This is the
 *  harness's limit, not a measurement: a body that works takes milliseconds. */
inline void RunWithinTimeLimit(unsigned seconds, const std::function<void()>& body)
{
#ifndef _WIN32
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << "cannot start the part with a time limit";
    if (child == 0) {
        ::alarm(seconds);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        ADD_FAILURE() << "the part with a time limit of " << seconds << " s did not end: it blocked";
        return;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part with a time limit failed (wait status " << status << "); see above";
#else
    (void)seconds;
    body();
#endif
}

} // namespace kestrovan::testing
