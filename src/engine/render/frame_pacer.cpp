/*
 * Turns a frame rate into absolute deadlines and waits for them. PaceSchedule keeps the next due
 * time and spreads the ticks lost to integer division over the frames. FramePacer waits on it in
 * milliseconds. RetracePacer waits in microseconds and also records how long each frame took, so
 * that AwaitNextFrame can start the next frame Lead() before its deadline.
 */
#include "engine/render/frame_pacer.h"

#include <algorithm>

#include "engine/platform/seam.h"

void PaceSchedule::Start(int hz, int64_t per_second, int64_t now) {
  if (hz <= 0) {
    *this = PaceSchedule();
    return;
  }
  hz_ = hz;
  // Worked: 1000 ticks at 60 Hz give a period of 16 and a remainder of 40. The accumulator gains
  // 40 a frame and adds a tick whenever it reaches 60, giving frames of 16, 17 and 17 ms.
  period_ = per_second / hz;
  remainder_ = per_second - period_ * hz;
  accumulator_ = 0;
  due_ = now;
}

int64_t PaceSchedule::UpcomingDue() const {
  if (hz_ <= 0) return due_;
  return due_ + period_ + (accumulator_ + remainder_ >= hz_ ? 1 : 0);
}

int64_t PaceSchedule::NextDue(int64_t now, int64_t restart_after) {
  if (hz_ <= 0) return now;
  due_ += period_;
  accumulator_ += remainder_;
  if (accumulator_ >= hz_) {
    accumulator_ -= hz_;
    due_ += 1;
  }
  if (due_ > now) return due_;
  // With restart_after 0 (FramePacer), any frame due at or before now restarts the schedule.
  // RetracePacer's half period keeps the deadlines of frames that are only a little late.
  if (now - due_ >= restart_after) due_ = now;
  return now;
}

void FramePacer::Wait(Platform& platform) {
  const int64_t now = platform.Millis();
  const int64_t due = NextDue(now);
  if (due > now) platform.WaitUntil(due);
}

void RetracePacer::Start(int hz, int64_t now_micros) {
  schedule_.Start(hz, 1000000, now_micros);
  started_ = now_micros;
  took_.fill(0);
  next_took_ = 0;
}

void RetracePacer::Wait(Platform& platform) {
  const int64_t now = platform.Micros();
  // A frame that took longer than a whole frame (the first after a pause, say) counts as one frame long.
  took_[next_took_] = std::min(std::max<int64_t>(now - started_, 0), schedule_.Period());
  next_took_ = (next_took_ + 1) % kFramesRemembered;
  const int64_t due = NextDue(now);
  if (due > now) platform.WaitUntilMicros(due);
}

void RetracePacer::AwaitNextFrame(Platform& platform) {
  const int64_t start = schedule_.UpcomingDue() - Lead();
  if (start > platform.Micros()) platform.SleepUntilMicros(start);
  started_ = platform.Micros();
}

int64_t RetracePacer::Lead() const {
  std::array<int64_t, kFramesRemembered> took = took_;
  // With 60 frames remembered, this is the element at index 54 of the sorted times. nth_element
  // works on a copy, so the ring's order stays.
  const auto ninth_tenth = took.begin() + kFramesRemembered * 9 / 10;
  std::nth_element(took.begin(), ninth_tenth, took.end());
  return std::min(*ninth_tenth + kMarginMicros, schedule_.Period());
}
