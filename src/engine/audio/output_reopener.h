#pragma once
// Opening the sound output again after it was lost, or when there was none at start: the lost output is
// closed first, then the default output is tried about once a second until one opens. Opening a device
// can block (a sound server that hangs), so where the platform has threads of its own it happens on one
// and never on the frame's path; where music is fed between frames (no threads to spare, nothing that
// blocks) the tries are made between frames.
#include <cstdint>
#include <memory>

#include "engine/platform/seam.h"

class OutputReopener {
 public:
  OutputReopener(Platform& platform, MusicFeeding feeding);
  ~OutputReopener();
  OutputReopener(const OutputReopener&) = delete;
  OutputReopener& operator=(const OutputReopener&) = delete;

  // Starts trying, at `now` (platform milliseconds): a second on, or at once; `lost` (may be null) is
  // closed first.
  void Begin(std::shared_ptr<RawAudioOutput> lost, int64_t now, bool at_once = false);
  // Where the tries run on a thread: waits up to `millis` for the first to end; the output it opened,
  // or null (the tries go on).
  std::shared_ptr<RawAudioOutput> AwaitFirstTry(int millis);
  // Between frames: an output opened since, once; null while none has. Tries to open one first where
  // the tries are made between frames and one is due.
  std::shared_ptr<RawAudioOutput> Take(int64_t now);
  // Stops trying; waits for a try in progress on the reopening thread.
  void Cancel();

 private:
  struct Shared;
  // The reopening thread: closes `lost`, then tries (after a second when `wait`) until an output opens
  // or the tries are cancelled.
  static void TryOnThread(std::shared_ptr<Shared> shared, std::shared_ptr<RawAudioOutput> lost,
                          Platform& platform, bool wait);
  Platform& platform_;
  MusicFeeding feeding_;
  std::shared_ptr<Shared> shared_;  // with the reopening thread, while it runs
  int64_t next_try_ = 0;            // between frames: when the next try is due
  bool trying_ = false;             // between frames
};
