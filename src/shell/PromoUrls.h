#pragma once
// Where each tile of the promotion panel leads, from `promo.json` beside the artwork:
//   {"promo_urls": {"m1": "https://...", "m3": "", ...}}
// one entry per tile, http or https only; an empty entry (or a tile the file leaves out) leads to
// the game's home page.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace shell {

class PromoUrls {
public:
    // A file of answers or addresses is a few hundred bytes; one past this is no such file.
    static constexpr uint64_t kMaxBytes = 1u << 20;
    // The 18 tiles of the three pages, page by page in the order they are wired.
    static const std::vector<std::string>& tiles();
    // Reads the file; every problem is described in `problems`, and a bad entry is left out.
    static PromoUrls load(const std::string& path, std::vector<std::string>& problems);
    // Whether `url` may be opened from a tile: http or https with a host, no spaces.
    static bool acceptable(const std::string& url);
    // The address a tile opens.
    std::string urlOf(const std::string& tile) const;
    // The urls of the artwork the game runs on (read once per folder).
    static const PromoUrls& forFolder(const std::string& folder);

    std::map<std::string, std::string> promo_urls;
};

}  // namespace shell
