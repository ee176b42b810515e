#include "shell/PromoUrls.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "shell/Settings.h"

namespace shell {

const std::vector<std::string>& PromoUrls::tiles() {
    static const std::vector<std::string> t = {"m3", "m4", "m5", "m6", "m8", "m82",   // page 1
                                               "m7", "m1", "m9", "m10", "m11", "m12",  // page 2
                                               "m13", "m14", "m15", "m16", "m17", "m18"};
    return t;
}

bool PromoUrls::acceptable(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0) rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0) rest = url.substr(7);
    else return false;
    const std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.find('@') != std::string::npos) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F || c == '"'; });
}

PromoUrls PromoUrls::load(const std::string& path, std::vector<std::string>& problems) {
    PromoUrls out;
    std::string text, why;
    if (!platform::readRegularFile(path, kMaxBytes, text, why)) {
        problems.push_back("cannot be read: " + why);
        return out;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("promo_urls") || !j["promo_urls"].is_object()) {
        problems.push_back("is not an object with a \"promo_urls\" object");
        return out;
    }
    const auto& known = tiles();
    for (auto& [tile, value] : j["promo_urls"].items()) {
        if (std::find(known.begin(), known.end(), tile) == known.end()) {
            problems.push_back("\"" + tile + "\" is not one of the panel's tiles");
            continue;
        }
        if (!value.is_string()) {
            problems.push_back("\"" + tile + "\" is not a text");
            continue;
        }
        const std::string url = value.get<std::string>();
        if (!url.empty() && !acceptable(url)) {
            problems.push_back("\"" + tile + "\" leads to '" + url + "', which is not an http or https address");
            continue;
        }
        out.promo_urls[tile] = url;
    }
    for (auto& t : known)
        if (!j["promo_urls"].contains(t)) problems.push_back("\"" + t + "\" is missing");
    return out;
}

std::string PromoUrls::urlOf(const std::string& tile) const {
    auto it = promo_urls.find(tile);
    return it == promo_urls.end() || it->second.empty() ? settings::home_url : it->second;
}

// A folder without the file is remembered too, so a file added later isn't seen until the next
// run. The returned reference stays valid, since map entries don't move when others are added.
const PromoUrls& PromoUrls::forFolder(const std::string& folder) {
    static std::map<std::string, PromoUrls> read;
    auto it = read.find(folder);
    if (it != read.end()) return it->second;
    PromoUrls urls;
    const std::string path = folder + "/promo.json";
    if (std::filesystem::exists(path)) {
        std::vector<std::string> problems;
        urls = load(path, problems);
    }
    return read.emplace(folder, std::move(urls)).first->second;
}

}  // namespace shell
