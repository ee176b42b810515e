#pragma once
// A tour of the whole house on the real artwork, as a player walks it: from the hall, every room
// the hotspots, arrows and ways out lead to, each entered once for the first time and left again by the
// way it was entered. Each change of room is timed frame by frame (the frame that starts the
// fade and every frame of the fade, each one step of the game and one drawing).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "app/Headless.h"
#include "runtime/PictureArt.h"
#include "scene/GameScene1.h"
#include "scene/RoomPrewarm.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace benchsupport {

struct Tour {
    app::Options options;
    std::unique_ptr<app::Headless> h;
    scene::Scene* scene = nullptr;
    std::set<std::string> visited;
    double longestFirstFrameMs = 0;  // the longest frame of a first fade into a room
    std::string longestRoom;
    int rooms = 0;
    // Whether to give the rooms next to each one the time to be made ready, as a player
    // looking around a room does.
    bool linger = true;

    bool start(int width, int height) {
        text::Langs::init_texts();
        options.headless = true;
        options.assets = CATHALL_ASSET_DIR;
        options.lang = "en-US";
        options.width = width;
        options.height = height;
        h = std::make_unique<app::Headless>(options);
        if (!h->start()) return false;
        std::istringstream script("wait 2\ntap startbtn\nwait 9\n");
        std::ostringstream out, err;
        h->run(script, out, err);
        auto* game = dynamic_cast<shell::MainGame*>(h->program->root.get());
        scene = game ? game->mg() : nullptr;
        if (!scene) return false;
        // Wait out the hall's own fade.
        while (scene->fading()) frame();
        visited.insert(scene->curRoom);
        rooms = 1;
        return true;
    }
    // One step of the game and its drawing; milliseconds.
    double frame() {
        const auto t0 = std::chrono::steady_clock::now();
        h->clock.set(h->program->stage.nextTickAt());
        h->program->step(1);
        h->program->draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    void move(const std::string& room, bool first) {
        if (linger) scene::RoomPrewarm::settle();
        const size_t madeBefore = rt::PictureArt::rastersMadeOnDemand();
        const auto t0 = std::chrono::steady_clock::now();
        scene->loadRoom(room, "in");
        h->program->draw();
        double longest = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        while (scene->fading()) longest = std::max(longest, frame());
        if (std::getenv("CATHALL_TOUR_LOG"))
            std::fprintf(stderr, "%s %s %.1f ms, rasters %.1f MB, parsed %zu, made on demand %zu, resident %.1f MB (peak %.1f)\n",
                         first ? "first" : "again", room.c_str(), longest,
                         static_cast<double>(rt::PictureArt::cachedBytes()) / 1048576, rt::PictureArt::parsedDrawings(),
                         rt::PictureArt::rastersMadeOnDemand() - madeBefore, residentMB("VmRSS:"), residentMB("VmHWM:"));
        if (first && longest > longestFirstFrameMs) {
            longestFirstFrameMs = longest;
            longestRoom = room;
        }
    }
    // A line of /proc/self/status in MB: VmRSS now, VmHWM the peak.
    static double residentMB(const char* key) {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return 0;
        char line[256];
        double kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, std::strlen(key)) == 0) kb = std::atof(line + std::strlen(key));
        std::fclose(f);
        return kb / 1024;
    }
    void walk(const std::string& room) {
        std::vector<std::string> next;
        for (const std::string& to : scene::RoomPrewarm::neighbours(*scene, room))
            if (!visited.count(to) && scene->frameOf(to)) next.push_back(to);
        for (const std::string& to : next) {
            if (visited.count(to)) continue;
            visited.insert(to);
            ++rooms;
            move(to, true);
            walk(to);
            move(room, false);
        }
    }
    void walkAll() { walk(scene->curRoom); }
};

}  // namespace benchsupport
