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
    // A short visit: the loading screen and the title, the hall where play starts, out to the
    // first wall and round to the kitchen, a close look at its cupboard, and the same on a
    // tablet-shaped screen.
    const char* steps[][2] = {
        {"shot", "1-loading.png"},
        {"wait 20", nullptr},
        {"shot", "2-title.png"},
        {"tap startbtn", nullptr},
        {"wait 10", nullptr},
        {"shot", "3-hall.png"},
        {"tap back_r1", nullptr},
        {"wait 3", nullptr},
        {"shot", "4-cross-fade.png"},
        {"wait 7", nullptr},
        {"shot", "5-wall1.png"},
        {"tap a_right", nullptr},
        {"wait 10", nullptr},
        {"shot", "6-kitchen.png"},
        {"tap t_r21", nullptr},
        {"wait 10", nullptr},
        {"shot", "7-cupboard.png"},
        {"resize 1024 768", nullptr},
        {"wait 1", nullptr},
        {"shot", "8-tablet.png"},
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
