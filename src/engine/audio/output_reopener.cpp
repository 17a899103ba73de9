/*
 * Reopens the sound output in one of two ways set by the feeding mode. Between frames, Take calls
 * OpenAudio itself whenever a try is due and schedules the next one a second later. Otherwise
 * Begin starts a detached thread that tries once a second and leaves any output it opens in a
 * Shared block, which Take hands over. The thread and the reopener each hold Shared through a
 * shared_ptr. Cancel, which Begin and the destructor both call, waits until the thread has stopped
 * running.
 */
#include "engine/audio/output_reopener.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace {
constexpr int64_t kTryEveryMillis = 1000;
}  // namespace

// What the game's thread and the reopening thread share.
struct OutputReopener::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  bool cancelled = false;
  bool running = true;
  int tries = 0;
  std::shared_ptr<RawAudioOutput> opened;
};

OutputReopener::OutputReopener(Platform& platform, MusicFeeding feeding)
    : platform_(platform), feeding_(feeding) {}

OutputReopener::~OutputReopener() {
  Cancel();
}

void OutputReopener::Begin(std::shared_ptr<RawAudioOutput> lost, int64_t now, bool at_once) {
  Cancel();
  if (feeding_ == MusicFeeding::kBetweenFrames) {
    lost.reset();
    trying_ = true;
    next_try_ = at_once ? now : now + kTryEveryMillis;
    return;
  }
  std::shared_ptr<Shared> shared;
  try {
    shared = std::make_shared<Shared>();
    std::thread(&OutputReopener::TryOnThread, shared, std::move(lost), std::ref(platform_), !at_once)
        .detach();
  } catch (const std::exception&) {
    return;  // short of a thread or of memory the game stays silent, as with no output at all
  }
  shared_ = std::move(shared);
}

void OutputReopener::TryOnThread(std::shared_ptr<Shared> shared, std::shared_ptr<RawAudioOutput> lost,
                                 Platform& platform, bool wait) {
  lost.reset();
  std::unique_lock<std::mutex> lock(shared->mutex);
  while (!shared->cancelled) {
    // With `wait` false the first try is made at once; every later try first waits up to a second,
    // cut short when Cancel notifies.
    if (wait) shared->changed.wait_for(lock, std::chrono::milliseconds(kTryEveryMillis));
    wait = true;
    if (shared->cancelled) break;
    // OpenAudio runs without the lock, so a hanging open holds up neither Cancel nor Take.
    lock.unlock();
    std::shared_ptr<RawAudioOutput> output = platform.OpenAudio();
    lock.lock();
    // AwaitFirstTry wakes on this count of finished tries.
    ++shared->tries;
    shared->changed.notify_all();
    if (output && !shared->cancelled) {
      shared->opened = std::move(output);
      break;
    }
    if (output) {
      // Closed without the lock, as every output is.
      lock.unlock();
      output.reset();
      lock.lock();
    }
  }
  // Once running is false, Cancel's wait can end.
  shared->running = false;
  shared->changed.notify_all();
}

std::shared_ptr<RawAudioOutput> OutputReopener::AwaitFirstTry(int millis) {
  if (!shared_) return nullptr;
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // This returns after `millis` even if no try has finished; Take(0) then collects whatever
    // output was opened.
    shared_->changed.wait_for(lock, std::chrono::milliseconds(millis),
                              [this] { return shared_->tries > 0 || !shared_->running; });
  }
  return Take(0);
}

std::shared_ptr<RawAudioOutput> OutputReopener::Take(int64_t now) {
  if (feeding_ == MusicFeeding::kBetweenFrames) {
    // Example: with next_try_ at 5000, Take(4999) returns null, and Take(5000) tries to open and
    // moves the next try to 6000.
    if (!trying_ || now < next_try_) return nullptr;
    next_try_ = now + kTryEveryMillis;
    std::shared_ptr<RawAudioOutput> output = platform_.OpenAudio();
    if (output) trying_ = false;
    return output;
  }
  if (!shared_) return nullptr;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::shared_ptr<RawAudioOutput> output = std::move(shared_->opened);
  if (output) shared_->cancelled = true;  // the thread has ended or is ending
  return output;
}

void OutputReopener::Cancel() {
  trying_ = false;
  if (!shared_) return;
  std::shared_ptr<RawAudioOutput> unused;
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->cancelled = true;
    shared_->changed.notify_all();
    // The wait releases the mutex until the thread reports it has stopped; a late-opened output is
    // moved out and closed only after the lock is dropped.
    shared_->changed.wait(lock, [this] { return !shared_->running; });
    unused = std::move(shared_->opened);
  }
  shared_.reset();
}
