/*
 * Drives the whole app one frame at a time on the headless platform, so tests can click, step
 * frames and then inspect what was drawn or heard. SetUp runs the startup work once per process,
 * then puts the game-state globals, music channels, menu objects and frame timer back to a fresh
 * state and opens the game window for each test. Frame advances the platform clock by one display
 * period after each frame, and the draw and sound helpers read the platform's last frame and the
 * mixer.
 */
#include "shell_fixture.h"

#include "app/main_loop.h"
#include "app/music.h"
#include "app/screen_state.h"
#include "app/startup.h"
#include "app/window_mode.h"
#include "common/delta.h"
#include "common/delta_testing.h"
#include "common/globals.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_testing.h"
#include "engine/render/graphics.h"
#include "game/level_display.h"
#include "game/regions.h"
#include "game/tutorial.h"
#include "game/world.h"

void ShellTest::SetUp() {
  // The static is initialised only on the first SetUp in the process, so startup runs once and
  // every later test reuses what it loaded.
  static const bool started = [] {
    UseHeadlessPlatform();
    RunStartup();
    return true;
  }();
  (void)started;
  platform = UseHeadlessPlatform();
  SetAppTitle(kAppTitle);
  AudioMixer().StopAll();
  gGameState = 1;
  gGameInProgress = 0;
  gRunning = true;
  gClosingStartTime = 0;
  gLevel = 0;
  gLevelNumberText.reset();
  gTutorial.reset();
  // New channels each test, so no voice left on an old channel carries over.
  gMenuMusicChannel = AllocChannel();
  gGameMusicChannel = AllocChannel();
  CreateMenuButtons();
  CreateCreditsLine();
  CreateObjectLists();
  ResetDelta();
  // An ASSERT in SetUp ends the test at once if the game window cannot open.
  ASSERT_TRUE(OpenGameWindow(TWindowMode::C_Window));
}

void ShellTest::Frame() {
  RunFrame();
  // The headless display presents at once; the retrace of a 60 Hz display would take this long.
  platform->AdvanceMillis(17);
}

void ShellTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void ShellTest::ClickAt(int x, int y) {
  platform->Click(1, x, y);
}

// Matches by object identity, so it finds draws of this exact image and not of another image with
// the same content.
std::vector<DrawRecord> ShellTest::DrawsOf(const std::shared_ptr<TImage>& image) const {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : platform->LastFrame())
    if (r.kind == DrawRecord::kImage && r.image == image.get()) out.push_back(r);
  return out;
}

// Rebuilds text from font glyphs drawn on the row face_y + 16, in draw order; frame 32 gives 32 +
// 33 = 65, 'A'.
std::string ShellTest::CaptionAt(int face_y) const {
  std::string caption;
  for (const DrawRecord& r : DrawsOf(gFontImage))
    if (r.y == static_cast<float>(face_y + 16)) caption += static_cast<char>(r.frame + 33);
  return caption;
}

// A net count: voices that finish during the frames are subtracted, so a sound that starts and
// ends inside them adds nothing.
int ShellTest::SoundsStartedBy(int count) {
  const int before = AudioMixer().ActiveVoices();
  Frames(count);
  return AudioMixer().ActiveVoices() - before;
}
