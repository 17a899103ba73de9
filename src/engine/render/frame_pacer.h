#pragma once
// FramePacer: the software frame schedule of a timed Flip. Whole-millisecond frames whose lengths add
// up to exactly one second per hz frames (16/17/17 ms at 60 Hz); a late frame restarts the schedule.
#include <array>
#include <cstdint>

class Platform;

// PaceSchedule: absolute deadlines for hz frames a second, counted in `per_second` ticks. Each frame is
// whole ticks long and the ticks that per_second / hz loses are spread one at a time, so hz frames add up
// to exactly one second.
class PaceSchedule {
 public:
  constexpr PaceSchedule() = default;
  void Start(int hz, int64_t per_second, int64_t now);
  bool Active() const { return hz_ > 0; }
  int Hz() const { return hz_; }
  int64_t Period() const { return period_; }
  // Advances by one frame and returns when it is due. A frame already due returns `now`; one late by
  // `restart_after` ticks or more also restarts the schedule at `now` instead of rushing the next frames.
  int64_t NextDue(int64_t now, int64_t restart_after);
  // When the next frame will be due if it is not late; the schedule does not advance.
  int64_t UpcomingDue() const;

 private:
  int hz_ = 0;
  int64_t period_ = 0;
  int64_t remainder_ = 0;
  int64_t accumulator_ = 0;
  int64_t due_ = 0;
};

class FramePacer {
 public:
  // Starts a schedule of hz frames per second at `now`; hz <= 0 turns pacing off.
  void Start(int hz, int64_t now) { schedule_.Start(hz, 1000, now); }
  bool Active() const { return schedule_.Active(); }
  int Hz() const { return schedule_.Hz(); }

  // Advances the schedule by one frame and returns the time the frame is due. When it is already
  // due (or late) the schedule restarts at `now` and `now` is returned.
  int64_t NextDue(int64_t now) { return schedule_.NextDue(now, 0); }
  // Advances the schedule and waits on the platform's clock until the frame is due.
  void Wait(Platform& platform);

 private:
  PaceSchedule schedule_;
};

// RetracePacer: 60 frames per second by the clock where vsync does not pace them, on absolute deadlines
// in microseconds, so that frames neither drift nor jitter by whole milliseconds. A frame a little late
// keeps the schedule; one late by half a frame or more restarts it instead of rushing the next frames.
// Each frame is shown on its deadline, and the next one starts a lead before its own deadline rather than
// at once, so that the input it reads is as fresh as its drawing time allows: the lead is the time that
// nine in ten of the last frames took at most from their start to their wait, and a margin. (Not the
// longest: a frame the system stopped for a while now and then would keep the lead long for all.)
class RetracePacer {
 public:
  void Start(int hz, int64_t now_micros);
  bool Active() const { return schedule_.Active(); }
  // Advances by one frame and returns when it is due (now when it is late).
  int64_t NextDue(int64_t now_micros) { return schedule_.NextDue(now_micros, schedule_.Period() / 2); }
  // Notes the time the frame took since it started and waits until it is due.
  void Wait(Platform& platform);
  // Called once the frame is shown: sleeps until the lead before the next frame's deadline, where that
  // frame starts.
  void AwaitNextFrame(Platform& platform);
  // How long before its deadline the next frame starts, in microseconds.
  int64_t Lead() const;

 private:
  static constexpr int kFramesRemembered = 60;
  // Covers a late wake-up from the sleep and most frames slower than the ones before.
  static constexpr int64_t kMarginMicros = 1500;

  PaceSchedule schedule_;
  int64_t started_ = 0;  // when the frame being drawn started
  std::array<int64_t, kFramesRemembered> took_ = {};
  int next_took_ = 0;
};
