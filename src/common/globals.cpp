/*
 * Storage for the shared globals; each stays empty or zero until start-up loads it, and the centre
 * until the game window opens.
 */
#include "common/globals.h"

int gScreenCenterX = 0;
int gScreenCenterY = 0;

ImageRef gLogoImage;
ImageRef gMouseImage;
ImageRef gFontImage;
ImageRef gTitleImage;
ImageRef gMenuButtonImage;
ImageRef gMenuButtonHoverImage;

SoundRef gMouseOverSound;
SoundRef gMouseClickSound;
SoundRef gTankMissileSound;
SoundRef gUfoFireballSound;
SoundRef gUfoAttackSound;
SoundRef gUfoRetreatSound;
SoundRef gExplodeSound;
SoundRef gMenuMusic;
SoundRef gGameMusic;

std::shared_ptr<TRandomNumber> gRandomNumber;
