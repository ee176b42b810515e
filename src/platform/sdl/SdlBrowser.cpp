#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__linux__) || defined(__FreeBSD__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;
#define CATHALL_XDG_OPEN 1
#endif

namespace platform {

namespace {

std::string schemeOf(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

SdlBrowser::~SdlBrowser() { reap(); }

bool SdlBrowser::webAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

std::string SdlBrowser::localPage(const std::string& url) {
    if (schemeOf(url) != "file" || url.compare(4, 3, "://") != 0) return "";
    // Only pages on this machine: "file:///path", not "file://host/path".
    const size_t end = url.find_first_of("?#", 7);
    const std::string rest = url.substr(7, end == std::string::npos ? std::string::npos : end - 7);
    if (rest.empty() || rest[0] != '/') return "";
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%') {
            const int hi = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
            const int lo = hi >= 0 ? hexValue(rest[i + 2]) : -1;
            if (lo < 0 || (hi == 0 && lo == 0)) return "";
            path += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    std::filesystem::path p(path);
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if ((ext != ".html" && ext != ".htm") || !std::filesystem::is_regular_file(p, ec)) return "";
    return path;
}

void SdlBrowser::reap() {
#ifdef CATHALL_XDG_OPEN
    std::erase_if(running_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#endif
}

bool SdlBrowser::open(const std::string& url) {
    if (!webAddress(url) && localPage(url).empty()) {
        std::fprintf(stderr, "not opening %s: only web pages and the game's own pages are opened\n", url.c_str());
        return false;
    }
#ifdef CATHALL_XDG_OPEN
    // SDL_OpenURL hands the address to xdg-open in a grandchild and reports success whether or
    // not an opener or a browser is there. The game wants to say so when none is, so it runs
    // xdg-open itself and waits a moment for a quick refusal.
    reap();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The opener gets no terminal: a text browser must not take over the game's.
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string arg0 = "xdg-open", arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "xdg-open", &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot open %s in the browser: xdg-open: %s\n", url.c_str(), std::strerror(spawned));
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            std::fprintf(stderr, "cannot open %s in the browser: xdg-open exited with %d\n", url.c_str(),
                         WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return false;
        }
        if (done < 0 && errno != EINTR) return true;  // reaped elsewhere; it was started
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running_.push_back(pid);
    return true;
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "cannot open %s in the browser: %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
#endif
}

}  // namespace platform
