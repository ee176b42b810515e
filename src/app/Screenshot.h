#pragma once
// A picture the display was shown, written out as a PNG file (the automation's `shot`).

#include <string>

#include "platform/Platform.h"

namespace app {

// Writes `frame` as a PNG file, or a black picture of `width` x `height` when the frame has no
// pixels (nothing was shown yet). Returns false and says why in `error` if the file cannot be
// written; a partly written file is removed, and what else stands at the path is left alone.
bool writeScreenshot(const platform::Frame& frame, int width, int height, const std::string& path, std::string& error);

}  // namespace app
