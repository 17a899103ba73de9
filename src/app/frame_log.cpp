/*
 * Appends developer timing lines to the file named by VEXTORON_FRAME_LOG, which is opened once on
 * first use, and flushes after every line so each one reaches the file as it is written.
 */
#include "app/frame_log.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/render/render.h"

namespace {

FILE* LogFile() {
  // Runs once only; with the variable unset or empty the file stays null and every later call
  // returns at once.
  static FILE* file = [] {
    const char* path = std::getenv("VEXTORON_FRAME_LOG");
    return (path && *path) ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void FrameLogMark(const char* name, int64_t micros_ago) {
  FILE* file = LogFile();
  if (!file) return;
  std::fprintf(file, "%s %lld\n", name, static_cast<long long>(NowMicros() - micros_ago));
  std::fflush(file);
}

void FrameLogFrame(int state) {
  FILE* file = LogFile();
  if (!file) return;
  // Zero until the first logged frame, which therefore reports a gap of 0.
  static int64_t previous = 0;
  const int64_t now = NowMicros() - MicrosSinceShown();
  std::fprintf(file, "frame %lld %lld %d\n", static_cast<long long>(now),
               static_cast<long long>(previous ? now - previous : 0), state);
  previous = now;
  std::fflush(file);
}
