#include <chrono>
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
    const auto began = fs::file_time_type::clock::now() - std::chrono::seconds(2);
    Walkthrough walk(h, o.assets, dir);
    const bool won = walk.playEveryCat();
    // The pictures that are really there, not the ones asked for: a full disk or a folder
    // taken away meanwhile shows here.
    int written = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->path().extension() == ".png" && it->is_regular_file(fileError) && it->file_size(fileError) > 0 &&
            it->last_write_time(fileError) >= began)
            ++written;
    }
    std::cout << "Cat Hall headless demo: played the whole game (" << walk.pickups << " pickups) and wrote "
              << written << " of " << walk.shots << " pictures to " << dir << "\n";
    for (auto& f : walk.failures) std::cerr << "cathall: demo: " << f << "\n";
    if (written < walk.shots)
        std::cerr << "cathall: demo: " << walk.shots - written << " picture(s) could not be written to " << dir << "\n";
    std::cout << h.dump().dump() << "\n";
    return won && written == walk.shots ? 0 : 1;
}

}  // namespace app
