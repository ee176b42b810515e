#pragma once
// A token bucket per client address: `burst` submissions at once, then one per `refillSeconds`.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace scores {

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;
    double burst = 10;
    double refillSeconds = 6;

    // Takes one token for `client`; false when its bucket is empty.
    bool take(const std::string& client, Clock::time_point now = Clock::now()) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (buckets_.size() > 100000) buckets_.clear();  // a flood of addresses cannot exhaust memory
        auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst, now});
        Bucket& b = it->second;
        if (!fresh) {
            const double secs = std::chrono::duration<double>(now - b.last).count();
            b.tokens = std::min(burst, b.tokens + secs / refillSeconds);
            b.last = now;
        }
        if (b.tokens < 1) return false;
        b.tokens -= 1;
        return true;
    }

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace scores
