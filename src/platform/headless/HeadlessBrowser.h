#pragma once
// A browser that opens nothing and remembers what it was asked to open.

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace platform {

class HeadlessBrowser : public Browser {
public:
    // Writes the address down; answers as `works` says (false: a machine with no browser).
    bool open(const std::string& url) override;

    std::vector<std::string> opened;
    bool works = true;
};

}  // namespace platform
