#pragma once
// A browser that opens nothing and remembers what it was asked to open.

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace platform {

class HeadlessBrowser : public Browser {
public:
    void open(const std::string& url) override;

    std::vector<std::string> opened;
};

}  // namespace platform
