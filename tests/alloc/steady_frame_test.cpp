// A frame of steady play allocates nothing of its own: once the world runs, moving, colliding, drawing,
// presenting and the frame's sounds reuse what earlier frames made. Only the game's new objects (shots,
// bursts, smoke, UFOs and the list nodes that hold them) allocate, and the frames counted here make
// none. A real window's frame is counted by tools/measure_allocs.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/audio/audio_testing.h"
#include "failing_new.h"
#include "game/game_fixture.h"
#include "game/round.h"
#include "game/ufo_base.h"

namespace {

constexpr int kFrameMillis = 17;
constexpr int kSamplesPerFrame = 44100 / 60;

class SteadyFrameTest : public GameTest {
 protected:
  // Allocations made by one frame of play as the main loop runs it. The sound output then pulls the
  // frame's samples, as the device's thread would, outside the count (the pull's buffer is the test's).
  long PlayFrame() {
    const long before = AllocationCount();
    Tick(kFrameMillis);
    PlayGame();
    Flip(0);
    const long made = AllocationCount() - before;
    platform->Mix(kSamplesPerFrame);
    return made;
  }
};

TEST_F(SteadyFrameTest, PlayWithoutNewObjectsAllocatesNothing) {
  gGameInProgress = 1;
  gLevel = 9;
  platform->PressKey(kKeyRight);
  PlayFrame();  // level 10 begins: 20 scouts
  ASSERT_EQ(gUfoList.Count(), 20);
  // They fly, retreat into the distance, come back and bounce off each other, but never shoot.
  gUfoList.ForEach([](const auto& u) { u->weapondelayinterval = INT_MAX; });

  // The first frames make what play keeps: each scout's path, the textures, room in the lists.
  for (int frame = 0; frame < 300; ++frame) PlayFrame();
  long made = 0;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 120 == 0) {
      platform->ReleaseKey(frame % 240 == 0 ? kKeyRight : kKeyLeft);
      platform->PressKey(frame % 240 == 0 ? kKeyLeft : kKeyRight);
    }
    made += PlayFrame();
  }
  EXPECT_EQ(made, 0) << "allocations in 600 frames of play that made no object";
  EXPECT_EQ(gUfoList.Count(), 20);
  EXPECT_EQ(gUfoWeaponList.Count() + gTankWeaponList.Count() + gParticleList.Count(), 0);
}

TEST_F(SteadyFrameTest, SoundsPlayedWithoutAChannelReuseEndedOnes) {
  gTankMissileSound = LoadSound("incbin::../Sounds/tankmissile.wav", 0);
  gExplodeSound = LoadSound("incbin::../Sounds/explode.wav", 0);
  ASSERT_NE(gTankMissileSound, nullptr);
  ASSERT_NE(gExplodeSound, nullptr);
  // A shot every 6 frames and a burst every 10, overlapping as in play, the output pulling every frame.
  const auto frame_of_sounds = [&](int frame) {
    const long before = AllocationCount();
    if (frame % 6 == 0) PlaySound(gTankMissileSound);
    if (frame % 10 == 0) PlaySound(gExplodeSound);
    const long made = AllocationCount() - before;
    platform->Mix(kSamplesPerFrame);
    return made;
  };
  for (int frame = 0; frame < 300; ++frame) frame_of_sounds(frame);
  long made = 0;
  int most_voices = 0;
  for (int frame = 0; frame < 600; ++frame) {
    made += frame_of_sounds(frame);
    most_voices = std::max(most_voices, AudioMixer().ActiveVoices());
  }
  EXPECT_EQ(made, 0) << "allocations by 160 sounds played without a channel";
  EXPECT_GE(most_voices, 2) << "the sounds should overlap";

  // A channel the caller keeps is never handed to another play.
  const ChannelRef kept = PlaySound(gExplodeSound);
  for (int i = 0; i < 40; ++i) EXPECT_NE(PlaySound(gTankMissileSound), kept);
  EXPECT_EQ(kept->Playing(), 1);
}

}  // namespace
