#pragma once
// The pacing the bare programs share with the game: sleep until 1.5 ms before the deadline, then spin.
#include <chrono>
#include <thread>

inline void WaitUntil(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  for (;;) {
    const auto left = deadline - steady_clock::now();
    if (left <= nanoseconds(0)) return;
    if (left > microseconds(1500)) std::this_thread::sleep_for(left - microseconds(1500));
  }
}
