#pragma once
// What the whole program shares: the screen's size and centre, the loaded images and sounds, and the
// game's own random generator. Everything lives for the whole process. The state of the screens, the
// menu and the music is declared in app/, the game round's in game/.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/media/media.h"

class TRandomNumber;

inline constexpr int gScreenWidth = 800;
inline constexpr int gScreenHeight = 600;
inline constexpr int gScreenDepth = 16;
// The centre of the game window, set when it opens.
extern int gScreenCenterX;
extern int gScreenCenterY;

// Images.
extern ImageRef gLogoImage;
extern ImageRef gMouseImage;
extern ImageRef gFontImage;
extern ImageRef gTitleImage;
extern ImageRef gMenuButtonImage;
extern ImageRef gMenuButtonHoverImage;

// Sounds, the two music tracks among them.
extern SoundRef gMouseOverSound;
extern SoundRef gMouseClickSound;
extern SoundRef gTankMissileSound;
extern SoundRef gUfoFireballSound;
extern SoundRef gUfoAttackSound;
extern SoundRef gUfoRetreatSound;
extern SoundRef gExplodeSound;
extern SoundRef gMenuMusic;
extern SoundRef gGameMusic;

// The game's own random generator, seeded from the clock at start-up.
extern std::shared_ptr<TRandomNumber> gRandomNumber;
