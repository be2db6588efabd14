#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kestrovan::testing {

/** Runs the body as an ordinary user. Root may write any file whatever its permission bits, so a case about
 *  permissions proves nothing as root: there the body runs in a child process that has dropped to the user
 *  "nobody" (65534). The child prints its own failures; the parent's test fails with it. */
inline void RunAsOrdinaryUser(const std::function<void()>& body)
{
#ifndef _WIN32
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1) << "cannot start the unprivileged part";
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                std::fprintf(stderr, "cannot drop to user %u\n", static_cast<unsigned>(kNobody));
                std::fflush(nullptr);
                ::_exit(2);
            }
            body();
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the part run as user " << kNobody << " failed (wait status " << status << "); see above";
        return;
    }
#endif
    body();
}

} // namespace kestrovan::testing
