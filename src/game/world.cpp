/*
 * Storage for the world globals declared in world.h; every list starts empty and gPlayer null.
 */
#include "game/world.h"

int gLevel = 0;
int gGameInProgress = 0;
std::shared_ptr<TPlayer> gPlayer;

TList<IUfoBase> gUfoList;
TList<IWeaponBase> gUfoWeaponList;
TList<IWeaponBase> gTankWeaponList;
TList<IParticleBase> gParticleList;
