#pragma once
// The cathall program: the game in a window, or headless for tests and automation.

namespace app {

int run(int argc, char** argv);

}  // namespace app
