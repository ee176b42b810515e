#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/Headless.h"

namespace app {

int runHeadlessDemo(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(o.shotsDir, ec);
    if (ec) {
        std::cerr << "cathall: cannot make the folder " << o.shotsDir << " for the demo's pictures: " << ec.message() << "\n";
        return 2;
    }
    Headless h(o);
    if (!h.start()) return 2;
    const std::string dir = fs::absolute(o.shotsDir).string();
    // A short visit: the cat jumps, the door leads to the second room behind a cross-fade, the
    // ball bounces, and the way back; then the same room on a tablet-shaped screen.
    const char* steps[][2] = {
        {"wait 2", nullptr},
        {"shot", "1-room1.png"},
        {"tap cat", nullptr},
        {"wait 9", nullptr},
        {"shot", "2-cat-jumps.png"},
        {"wait 30", nullptr},
        {"tap t_room2", nullptr},
        {"wait 3", nullptr},
        {"shot", "3-cross-fade.png"},
        {"wait 8", nullptr},
        {"shot", "4-room2.png"},
        {"tap ball", nullptr},
        {"waitms 300", nullptr},
        {"shot", "5-ball-bounces.png"},
        {"waitms 500", nullptr},
        {"tap t_room1", nullptr},
        {"wait 10", nullptr},
        {"resize 1024 768", nullptr},
        {"wait 1", nullptr},
        {"shot", "6-tablet.png"},
    };
    int shots = 0;
    std::ostringstream quiet;
    for (auto& s : steps) {
        std::string line = s[0];
        if (s[1]) {
            line += " " + (fs::path(dir) / s[1]).string();
            ++shots;
        }
        h.command(line, quiet, std::cerr);
    }
    std::cout << "Cat Hall headless demo: wrote " << shots << " pictures to " << dir << "\n";
    std::cout << h.dump().dump() << "\n";
    return 0;
}

}  // namespace app
