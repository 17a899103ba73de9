/*
 * Keeps one process-wide list of callbacks; each one added stays and runs, in the order added, on
 * every RunBetweenFramesWork call.
 */
#include "engine/platform/between_frames.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Work() {
  static std::vector<std::function<void()>> work;
  return work;
}
}  // namespace

void AddBetweenFramesWork(std::function<void()> work) {
  Work().push_back(std::move(work));
}

void RunBetweenFramesWork() {
  for (const auto& work : Work()) work();
}
