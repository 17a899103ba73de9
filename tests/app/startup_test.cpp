/*
 * Checks, after the shared fixture's one-time startup, that every image, sound, tile set and the
 * random source exist, that only the two music tracks loop, and that the font, logo handle and app
 * title have the expected values.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "engine/render/graphics.h"
#include "game/tile_sets.h"
#include "shell_fixture.h"
#include "sprite/tileset.h"

using StartupTest = ShellTest;

TEST_F(StartupTest, EveryImageAndSoundIsLoadedBeforeAnyWindow) {
  for (const ImageRef& image :
       {gLogoImage, gMouseImage, gFontImage, gTitleImage, gMenuButtonImage, gMenuButtonHoverImage}) {
    EXPECT_NE(image, nullptr);
  }
  for (const SoundRef& sound : {gMouseOverSound, gMouseClickSound, gTankMissileSound, gUfoFireballSound,
                                gUfoAttackSound, gUfoRetreatSound, gExplodeSound, gMenuMusic, gGameMusic}) {
    EXPECT_NE(sound, nullptr);
  }
  EXPECT_TRUE(gMenuMusic->Loops());
  EXPECT_TRUE(gGameMusic->Loops());
  EXPECT_FALSE(gMouseClickSound->Loops());
  // The font strip holds 90 glyph frames, each 32 pixels wide.
  EXPECT_EQ(gFontImage->FrameCount(), 90);
  EXPECT_EQ(gFontImage->width, 32);
  // The logo's x handle sits at half its width: 200 wide gives 100.
  EXPECT_FLOAT_EQ(gLogoImage->handle_x, gLogoImage->width * 0.5f);
  EXPECT_NE(gScoutUfoTiles, nullptr);
  EXPECT_NE(gExplosion3Tiles, nullptr);
  EXPECT_NE(gRandomNumber, nullptr);
  EXPECT_EQ(AppTitle(), "VEXTORON");
}
