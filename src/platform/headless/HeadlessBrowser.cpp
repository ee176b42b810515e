#include "platform/headless/HeadlessBrowser.h"

namespace platform {

bool HeadlessBrowser::open(const std::string& url) {
    if (works) opened.push_back(url);
    return works;
}

}  // namespace platform
