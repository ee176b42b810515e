#pragma once
// Runs a measurement in a child process of its own, so that every run starts from nothing
// loaded (a cold start) and its peak memory is its own, not the benchmark binary's. The child
// writes its figures down a pipe and leaves without running destructors.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace benchsupport {

// The figures `measure` fills in, or an empty list when the child failed.
inline std::vector<double> inChild(size_t count, const std::function<void(std::vector<double>&)>& measure) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        std::vector<double> figures(count, 0.0);
        measure(figures);
        const auto* bytes = reinterpret_cast<const char*>(figures.data());
        size_t left = figures.size() * sizeof(double);
        while (left > 0) {
            const ssize_t n = write(fds[1], bytes, left);
            if (n <= 0) _exit(1);
            bytes += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::vector<double> figures(count, 0.0);
    auto* bytes = reinterpret_cast<char*>(figures.data());
    size_t got = 0;
    while (got < figures.size() * sizeof(double)) {
        const ssize_t n = read(fds[0], bytes + got, figures.size() * sizeof(double) - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != figures.size() * sizeof(double) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFSIGNALED(status)) {
            std::fprintf(stderr, "the measuring child died of signal %d\n", WTERMSIG(status));
        } else {
            std::fprintf(stderr, "the measuring child ended with status %d\n", WEXITSTATUS(status));
        }
        return {};
    }
    return figures;
}

}  // namespace benchsupport
