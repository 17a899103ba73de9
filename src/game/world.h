#pragma once
// The world of the game round, which the tutorial borrows: the level, whether a game is in progress,
// the player's tank and the four lists of live objects.
#include <memory>

#include "engine/base/base.h"

class TPlayer;
class IUfoBase;
class IWeaponBase;
class IParticleBase;

// The current level; 0 until the first game.
extern int gLevel;
// 0 asks the play screen to set up a new game on its next frame; 1 while a game runs.
extern int gGameInProgress;
// The player's tank, made when the game window opens and kept for the whole run.
extern std::shared_ptr<TPlayer> gPlayer;

extern TList<IUfoBase> gUfoList;
extern TList<IWeaponBase> gUfoWeaponList;
extern TList<IWeaponBase> gTankWeaponList;
extern TList<IParticleBase> gParticleList;
