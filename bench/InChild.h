#pragma once
// Runs a measurement in a process of its own, so that every run starts from nothing loaded (a
// cold start) and its peak memory is its own, not the benchmark program's. The process is this
// program started afresh on the one benchmark asking, not a fork: a fork of a program whose
// libraries have started threads (librsvg's, the rooms' rasters) can hang on their locks. The
// child writes its figures down a pipe and leaves without running destructors.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

// The figures `measure` fills in, or an empty list when the child failed. `benchmark` is the
// name of the benchmark calling, with its arguments ("BM_Tour/1136/640").
inline std::vector<double> inChild(const std::string& benchmark, size_t count,
                                   const std::function<void(std::vector<double>&)>& measure) {
    std::vector<double> figures(count, 0.0);
    const size_t size = figures.size() * sizeof(double);
    if (const char* fd = std::getenv("CATHALL_BENCH_CHILD_FD")) {
        // This is the child: measure, write the figures, leave.
        measure(figures);
        const auto* bytes = reinterpret_cast<const char*>(figures.data());
        for (size_t left = size; left > 0;) {
            const ssize_t n = write(std::atoi(fd), bytes, left);
            if (n <= 0) _exit(1);
            bytes += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    int fds[2];
    if (pipe(fds) != 0) return {};
    // This program again, on exactly this benchmark, told where to write.
    std::string pattern = "--benchmark_filter=^";
    for (char c : benchmark) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    pattern += "(/|$)";
    const std::string self = "/proc/self/exe", fdVar = "CATHALL_BENCH_CHILD_FD=" + std::to_string(fds[1]);
    std::vector<std::string> env{fdVar};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), pattern.data(), nullptr}, envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);  // its own report
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }
    auto* bytes = reinterpret_cast<char*>(figures.data());
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fds[0], bytes + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != size || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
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
