/*
 * Runs one frame of play. PlayGame starts a game or a level when one is due, then runs UpdateWorld
 * and DrawWorld. UpdateWorld clears the region grid first, because each update pass enters its
 * objects into it. CheckCollisions runs last, so it sees every position from this frame.
 */
#include "game/round.h"

#include "common/globals.h"
#include "engine/render/render.h"
#include "game/level_display.h"
#include "game/particle_base.h"
#include "game/player.h"
#include "game/regions.h"
#include "game/start_level.h"
#include "game/tile_sets.h"
#include "game/ufo_base.h"
#include "game/weapon_base.h"
#include "game/world.h"

namespace {
// The tank is not held in these lists, so it survives.
void ClearWorld() {
  gUfoList.Clear();
  gUfoWeaponList.Clear();
  gTankWeaponList.Clear();
  gParticleList.Clear();
}
}  // namespace

int PlayGame() {
  if (gGameInProgress == 0) NewGame();
  // NewGame sets gLevel to StartLevel() - 1 and empties gUfoList. With the usual 10, this same
  // call then moves to level 10 and spawns 20 scouts.
  if (gLevel == 0 || gUfoList.IsEmpty()) {
    NextLevel();
    SpawnScoutUfos(gLevel * 2, true);
  }
  UpdateWorld(gPlayer);
  DrawWorld(gPlayer);
  DrawLevel();
  DrawLine(0, gScreenHeight - 175, gScreenWidth, gScreenHeight - 175, 1);
  return 0;
}

int UpdateWorld(const std::shared_ptr<TPlayer>& tank) {
  ClearRegions();
  if (tank) {
    tank->Move(gScreenWidth);
    AddToRegions(tank);
  }
  UpdateUfos();
  UpdateTankWeapons();
  UpdateUfoWeapons();
  UpdateParticles();
  CheckCollisions(tank);
  return 0;
}

int DrawWorld(const std::shared_ptr<TPlayer>& tank) {
  DrawDistantParticles();
  DrawDistantUfos();
  DrawNearParticles();
  DrawTankWeapons();
  DrawUfoWeapons();
  DrawNearUfos();
  if (tank) tank->Draw(GetTankTiles(tank->intImageIndex));
  return 0;
}

int NewGame() {
  gLevel = StartLevel() - 1;  // the next frame moves on to it
  ClearWorld();
  if (gPlayer) gPlayer->MakeInvincible();
  PrepareTileSets();
  gGameInProgress = 1;
  return 0;
}

int NextLevel() {
  ++gLevel;
  ClearWorld();
  return 0;
}
