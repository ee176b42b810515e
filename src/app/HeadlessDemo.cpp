#include <filesystem>
#include <iostream>

#include "app/Headless.h"
#include "app/Walkthrough.h"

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
    // The whole game as a player plays it: every cat fed, then out through the door.
    Walkthrough walk(h, o.assets, dir);
    const bool won = walk.playEveryCat();
    std::cout << "Cat Hall headless demo: played the whole game (" << walk.pickups << " pickups) and wrote "
              << walk.shots << " pictures to " << dir << "\n";
    for (auto& f : walk.failures) std::cerr << "cathall: demo: " << f << "\n";
    std::cout << h.dump().dump() << "\n";
    return won ? 0 : 1;
}

}  // namespace app
