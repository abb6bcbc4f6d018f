#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace tt::test {

// Runs `body` in a child process that sees `folder` as a read-only file system holding what
// `fill` put there first: a tmpfs mounted in a mount namespace of the child's own, so nothing
// outlives the child. The child's verdict (true: it held), or nullopt when this machine allows no
// such mount (not root, no namespaces), for the test to skip.
inline std::optional<bool> OnReadOnlyMount(const std::filesystem::path& folder,
                                           const std::function<void(const std::filesystem::path&)>& fill,
                                           const std::function<bool()>& body) {
    constexpr int kNoMount = 77;
    const pid_t child = ::fork();
    if (child == 0) {
        std::filesystem::create_directories(folder);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0)
            ::_exit(kNoMount);
        fill(folder);
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(kNoMount);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMount) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tt::test
