/*
 * Gives a test its own data folder and lets it act out a restart. Preferences and settings are
 * reread once the folder is open, and a forked child reports back through its exit status and the
 * files it leaves.
 */
#include "support/sandbox.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"

namespace Testing {

Sandbox::Sandbox() {
    Engine::Folders::open(Path());
    Engine::Preferences::reload();
    Engine::Settings::reload();
}

Sandbox::~Sandbox() {
    Engine::Folders::close();
}

::testing::AssertionResult run_in_child(const std::function<void()>& phase) {
    // Output still buffered here would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "cannot start a child process";
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child inherits the test's earlier failures, so one from before the fork also makes
        // it fail.
        const bool passed = Engine::run_guarded(phase) && !::testing::Test::HasFailure();
        std::fflush(nullptr);
        // Skips static destructors and exit handlers.
        _exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    Engine::Preferences::reload();
    if (WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != EXIT_SUCCESS) return ::testing::AssertionFailure() << "the child failed; see above";
    return ::testing::AssertionSuccess();
}

}  // namespace Testing
