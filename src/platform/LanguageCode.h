#pragma once
// The game knows two Chinese codes, "zh-CN" (simplified) and "zh-TW" (traditional); systems and
// browsers report many more (BCP 47 tags with a script, regions of their own, a bare "zh"). Every
// source of the system language passes its code through here before the game sees it.

#include <string>

namespace platform {

// "zh-Hans*", "zh-CN", "zh-SG" and a bare "zh" -> "zh-CN"; "zh-Hant*", "zh-TW", "zh-HK" and "zh-MO"
// -> "zh-TW"; the script wins over the region ("zh-Hant-CN" is traditional). Subtags may be
// joined by "-" or "_" in any case. Every other code comes back unchanged.
std::string gameLanguage(const std::string& systemCode);

}  // namespace platform
