#pragma once
// A token bucket per client: `burst` submissions at once, then one per `refillSeconds`. An IPv6
// client is its /64, the block one subscriber holds. The table holds at most `maxClients`;
// when full, the buckets that have filled up again go first (forgetting them changes nothing),
// then the fullest, so that a flood of new addresses never frees a client that is held back.

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace scores {

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;
    double burst = 10;
    double refillSeconds = 6;
    size_t maxClients = 100000;

    // Takes one token for `client`; false when its bucket is empty.
    bool take(const std::string& client, Clock::time_point now = Clock::now()) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string key = keyOf(client);
        auto it = buckets_.find(key);
        if (it == buckets_.end()) {
            if (buckets_.size() >= maxClients) makeRoom(now);
            it = buckets_.emplace(key, Bucket{burst, now}).first;
        }
        Bucket& b = it->second;
        b.tokens = tokensAt(b, now);
        b.last = now;
        if (b.tokens < 1) return false;
        b.tokens -= 1;
        return true;
    }
    size_t clients() {
        std::lock_guard<std::mutex> lock(mutex_);
        return buckets_.size();
    }

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;

    double tokensAt(const Bucket& b, Clock::time_point now) const {
        const double secs = std::chrono::duration<double>(now - b.last).count();
        return std::min(burst, b.tokens + std::max(0.0, secs) / refillSeconds);
    }
    static std::string keyOf(const std::string& client) {
        unsigned char a[16];
        if (client.find(':') == std::string::npos || inet_pton(AF_INET6, client.c_str(), a) != 1) return client;
        static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        char text[64];
        if (std::equal(mapped, mapped + 12, a)) {
            snprintf(text, sizeof text, "%u.%u.%u.%u", a[12], a[13], a[14], a[15]);
        } else {
            snprintf(text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", a[0], a[1], a[2], a[3], a[4], a[5],
                     a[6], a[7]);
        }
        return text;
    }
    void makeRoom(Clock::time_point now) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            if (tokensAt(it->second, now) >= burst) it = buckets_.erase(it);
            else ++it;
        }
        if (buckets_.size() < maxClients * 9 / 10) return;
        // Every client is held back somewhat: the tenth nearest to full go.
        std::vector<std::pair<double, std::string>> fullness;
        fullness.reserve(buckets_.size());
        for (auto& [k, b] : buckets_) fullness.push_back({tokensAt(b, now), k});
        const size_t drop = buckets_.size() - maxClients * 9 / 10;
        std::nth_element(fullness.begin(), fullness.begin() + static_cast<std::ptrdiff_t>(drop), fullness.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < drop; ++i) buckets_.erase(fullness[i].second);
    }
};

}  // namespace scores
