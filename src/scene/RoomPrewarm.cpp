#include "scene/RoomPrewarm.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "runtime/Library.h"
#include "runtime/Picture.h"
#include "runtime/PictureArt.h"
#include "scene/Scene.h"

namespace scene {

namespace {

#ifdef __EMSCRIPTEN__
// A page has no thread to spare: what is to be made waits for the slices between frames.
struct Worker {
    std::deque<RoomPrewarm::Job> jobs;
    // The picture whose raster is half made, kept until it is made or no longer wanted.
    std::shared_ptr<rt::PictureArt> begun;
    void letGoOfBegun() {
        if (begun) begun->dropPartial();
        begun.reset();
    }
    void stop() {
        jobs.clear();
        letGoOfBegun();
    }
    void replace(std::vector<RoomPrewarm::Job> next) {
        jobs.assign(next.begin(), next.end());
        if (begun && std::none_of(jobs.begin(), jobs.end(), [&](const RoomPrewarm::Job& j) { return j.art == begun; }))
            letGoOfBegun();
    }
    void work(double ms) {
        if (!(ms > 0)) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<int64_t>(ms * 1000));
        size_t waitingInARow = 0;
        while (!jobs.empty() && waitingInARow < jobs.size() && std::chrono::steady_clock::now() < until) {
            RoomPrewarm::Job job = std::move(jobs.front());
            jobs.pop_front();
            if (!job.art->ready()) {
                // Still being decoded: it goes to the back, and the rest go on.
                jobs.push_back(std::move(job));
                ++waitingInARow;
                continue;
            }
            waitingInARow = 0;
            // A band of rows at a time, so that no slice runs far past its time.
            const double left = std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count();
            switch (job.art->prepareSome(job.scale, left)) {
            case rt::PictureArt::Progress::Made:
                if (begun == job.art) begun.reset();
                break;
            case rt::PictureArt::Progress::More:
                if (begun && begun != job.art) letGoOfBegun();
                begun = job.art;
                jobs.push_front(std::move(job));
                return;
            case rt::PictureArt::Progress::Full:
                jobs.clear();  // the budget is full
                letGoOfBegun();
                return;
            }
        }
    }
    // Everything that can be made now (what is still being decoded cannot be waited for here).
    void settle() { work(1e9); }
    size_t pending() const { return jobs.size(); }
};
#else
// The one thread that makes rasters aside, and what it has still to make.
struct Worker {
    std::mutex mutex;
    // `wake` tells the thread of new jobs or a stop; `idle` tells `settle` that nothing is waiting
    // or in progress.
    std::condition_variable wake, idle;
    std::deque<RoomPrewarm::Job> jobs;
    bool busy = false, stopping = false;
    std::thread thread;

    ~Worker() { stop(); }
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            jobs.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        stopping = false;
        idle.notify_all();
    }
    void replace(std::vector<RoomPrewarm::Job> next) {
        {
            std::lock_guard lock(mutex);
            jobs.assign(next.begin(), next.end());
            if (!thread.joinable()) thread = std::thread([this] { run(); });
        }
        wake.notify_all();
    }
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            RoomPrewarm::Job job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            lock.unlock();
            bool fitted = true;
            if (job.now) {
                job.art->prepareNow(job.scale);
            } else {
                fitted = job.art->prepare(job.scale);
            }
            job.art.reset();
            lock.lock();
            busy = false;
            // The budget is full: the rest waits for the next room.
            if (!fitted) jobs.clear();
            if (jobs.empty()) idle.notify_all();
        }
    }
    void settle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }
    void work(double) {}
    size_t pending() {
        std::lock_guard lock(mutex);
        return jobs.size() + (busy ? 1 : 0);
    }
};
#endif

Worker& worker() {
    static Worker w;
    return w;
}

// The longer of the matrix's two axes, so turning doesn't change it: a quarter turn with b = 2 and
// c = -1.5 gives 2.
double scaleOf(const rt::Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// Walks the placements down through nested clips, multiplying scales. A `frame` of 0 takes
// placements on all frames, as used for inner clips, which may play. The depth limit ends a clip
// that contains itself at another scale, since `seen` would take each level as new.
void collect(const rt::Library& library, const rt::ClipSymbol& clip, int frame, double scale, int depth,
             std::set<std::pair<const rt::Symbol*, double>>& seen, std::vector<RoomPrewarm::Job>& out) {
    if (depth > rt::Library::kMaxClipDepth) return;
    for (const rt::Placement& p : clip.placements) {
        if (frame && (p.firstFrame > frame || p.lastFrame < frame)) continue;
        const rt::Symbol* s = library.symbol(p.symbol);
        if (!s || p.keys.empty()) continue;
        const rt::KeyState& k = p.keys.front();
        // Only the first key counts, by its larger side: an outer scale of 2 and a key of 0.5 by
        // 0.75 give 1.5.
        const double at = scale * std::max(std::abs(k.scaleX), std::abs(k.scaleY));
        // Written as a negation so that NaN is dropped along with 0 before it can upset the set's
        // ordering. The same symbol at two scales is kept twice.
        if (!(at > 0) || !seen.insert({s, at}).second) continue;
        if (s->kind == rt::Symbol::Kind::Picture && s->picture.art) {
            out.push_back({s->picture.art, at});
        } else if (s->kind == rt::Symbol::Kind::Clip) {
            collect(library, s->clip, 0, at, depth + 1, seen, out);
        }
    }
}

// The pictures a room shows as it was just built, each at the scale it is drawn at, from the
// back up.
void shownPictures(const rt::DisplayObject& o, std::vector<RoomPrewarm::Job>& out) {
    if (!o.visible || !(o.alpha > 0)) return;
    if (const auto* picture = dynamic_cast<const rt::Picture*>(&o); picture && picture->art) {
        const double at = scaleOf(picture->globalMatrix());
        if (at > 0) out.push_back({picture->art, at, true});
    }
    for (const auto& child : o.children()) shownPictures(*child, out);
}

}  // namespace

// Order matters, because jobs run in this order until the budget is full: hotspots first, then
// arrows, the way back, and the rooms leading here.
std::vector<std::string> RoomPrewarm::neighbours(const Scene& scene, const std::string& room) {
    std::vector<std::string> out;
    auto add = [&](const std::string& r) {
        if (!r.empty() && r != room && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    };
    // The dot keeps `r1` from matching the keys of `r11`. Keys sharing the prefix lie together in
    // the sorted map, so the scan can stop at the first other one.
    const std::string prefix = room + ".";
    for (const auto* table : {&scene.triggerData, &scene.arrowData})
        for (auto it = table->lower_bound(prefix); it != table->end() && it->first.starts_with(prefix); ++it) add(it->second);
    if (!scene.roomStack.empty()) add(scene.roomStack.back());
    // The rooms that open this one: a view's own way out (the hall's buttons) leads back there.
    for (const auto* table : {&scene.triggerData, &scene.arrowData})
        for (const auto& [key, to] : *table)
            if (to == room) add(key.substr(0, key.find('.')));
    return out;
}

std::vector<RoomPrewarm::Job> RoomPrewarm::picturesOf(const Scene& scene, const std::string& room) {
    std::vector<Job> out;
    const rt::Library* library = scene.library();
    const rt::Symbol* self = scene.symbol();
    if (!library || !self || self->kind != rt::Symbol::Kind::Clip) return out;
    const int frame = scene.frameOf(room);
    // Without this, an unknown room's frame 0 would make `collect` gather the pictures of every
    // frame.
    if (!frame) return out;
    std::set<std::pair<const rt::Symbol*, double>> seen;
    collect(*library, self->clip, frame, scaleOf(scene.globalMatrix()), 0, seen, out);
    return out;
}

void RoomPrewarm::roomShown(const Scene& scene) {
    std::vector<Job> jobs;
    std::vector<std::string> rooms = neighbours(scene, scene.curRoom);
#ifdef __EMSCRIPTEN__
    // A page makes them between frames, one after the other, and the budget may be full before
    // the last: the walls the arrows turn to go first, as a turn is the commonest move and a
    // wall the largest room to make. (The desktop's thread makes them all in a moment.)
    const std::string prefix = scene.curRoom + ".";
    auto byArrow = [&](const std::string& r) {
        for (auto it = scene.arrowData.lower_bound(prefix); it != scene.arrowData.end() && it->first.starts_with(prefix); ++it)
            if (it->second == r) return true;
        return false;
    };
    std::stable_partition(rooms.begin(), rooms.end(), byArrow);
#endif
    // The way back first: players often turn straight back.
    if (!scene.roomStack.empty()) {
        const auto back = std::find(rooms.begin(), rooms.end(), scene.roomStack.back());
        if (back != rooms.end()) std::rotate(rooms.begin(), back, back + 1);
    }
    for (const std::string& room : rooms) {
        auto more = picturesOf(scene, room);
        jobs.insert(jobs.end(), more.begin(), more.end());
    }
    worker().replace(std::move(jobs));
}

void RoomPrewarm::roomEntered(const Scene& scene, const std::string& room) {
#ifdef __EMSCRIPTEN__
    // A page has no thread to make them beside the first frame, which makes them itself: the
    // rooms next to the new one wait for the slices between frames from now on.
    (void)room;
    roomShown(scene);
    return;
#endif
    std::vector<Job> jobs;
    if (const rt::DisplayObject* view = scene.child(room)) shownPictures(*view, jobs);
    std::reverse(jobs.begin(), jobs.end());
    worker().replace(std::move(jobs));
}

void RoomPrewarm::work(double ms) { worker().work(ms); }

void RoomPrewarm::settle() { worker().settle(); }

void RoomPrewarm::stop() { worker().stop(); }

size_t RoomPrewarm::pending() { return worker().pending(); }

}  // namespace scene
