/*
 * Sets a round aside and restores it by swapping the global lists, region grid and level with the
 * object's own members, which stay empty while it is not holding. Keep and GiveBack are meant to
 * alternate; the holding_ flag turns a repeated call of either into a no-op.
 */
#include "game/kept_world.h"

#include <utility>

#include "game/particle_base.h"
#include "game/ufo_base.h"
#include "game/weapon_base.h"
#include "game/world.h"

namespace {
// Both sides exchange everything, so nothing of one ever shows up in the other.
void SwapWorld(TList<IUfoBase>& ufos, TList<IWeaponBase>& ufo_weapons, TList<IWeaponBase>& tank_weapons,
               TList<IParticleBase>& particles, TRegionGrid& regions) {
  std::swap(gUfoList, ufos);
  std::swap(gUfoWeaponList, ufo_weapons);
  std::swap(gTankWeaponList, tank_weapons);
  std::swap(gParticleList, particles);
  std::swap(gRegions, regions);
}
}  // namespace

void TKeptWorld::Keep() {
  if (holding_) return;
  // Emptied first so that after the swap the globals start out empty.
  ufos_.Clear();
  ufo_weapons_.Clear();
  tank_weapons_.Clear();
  particles_.Clear();
  regions_ = TRegionGrid();
  SwapWorld(ufos_, ufo_weapons_, tank_weapons_, particles_, regions_);
  level_ = gLevel;
  holding_ = true;
}

void TKeptWorld::GiveBack() {
  if (!holding_) return;
  SwapWorld(ufos_, ufo_weapons_, tank_weapons_, particles_, regions_);
  gLevel = level_;
  // After the swap back, these members hold whatever was in play meanwhile; clearing them drops
  // it.
  ufos_.Clear();
  ufo_weapons_.Clear();
  tank_weapons_.Clear();
  particles_.Clear();
  regions_ = TRegionGrid();
  holding_ = false;
}
