/*
 * Appends each requested address to a list, oldest first, duplicates included.
 */
#include "platform/headless/HeadlessBrowser.h"

namespace platform {

void HeadlessBrowser::open(const std::string& url) { opened.push_back(url); }

}  // namespace platform
