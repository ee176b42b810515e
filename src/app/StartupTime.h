#pragma once
// How long the program has been running, for the start-up report
// (CATHALL_REPORT_FIRST_TITLE=1): from the moment the kernel made the process, as /proc/self/stat
// gives it (in the kernel's clock ticks, so up to one tick, 10 ms on most systems, early), or
// from the first call of `markMainStarted` where /proc cannot tell.

namespace app {

// Notes the moment `main` began; call it first thing.
void markMainStarted();
// Milliseconds since the process was made; `fromProcessStart` says whether the kernel's start
// time was used (otherwise the count starts at `markMainStarted`).
double msSinceStart(bool& fromProcessStart);

}  // namespace app
