// The draw passes of the game round, called back to front: far smoke, far UFOs, near particles, tank
// shots, UFO shots, near UFOs.
#include "game/particle_base.h"
#include "game/round.h"
#include "game/tile_sets.h"
#include "game/ufo_base.h"
#include "game/weapon_base.h"
#include "game/world.h"

int DrawDistantParticles() {
  gParticleList.ForEach([](const std::shared_ptr<IParticleBase>& p) {
    // Far and near passes split particles by the same Retreated flag, so each particle is drawn in
    // just one of the two passes.
    if (p->Retreated()) p->Draw(GetParticleTiles(p->intImageIndex));
  });
  return 0;
}

int DrawDistantUfos() {
  gUfoList.ForEach([](const std::shared_ptr<IUfoBase>& u) {
    // UFOs are split the same way into a far pass here and a near pass drawn last.
    if (u->Retreated()) u->Draw(GetUfoTiles(u->intImageIndex));
  });
  return 0;
}

int DrawNearParticles() {
  gParticleList.ForEach([](const std::shared_ptr<IParticleBase>& p) {
    if (!p->Retreated()) p->Draw(GetParticleTiles(p->intImageIndex));
  });
  return 0;
}

int DrawTankWeapons() {
  // Tank shots have no layer split; every one is drawn.
  gTankWeaponList.ForEach(
      [](const std::shared_ptr<IWeaponBase>& w) { w->Draw(GetTankWeaponTiles(w->intImageIndex)); });
  return 0;
}

int DrawUfoWeapons() {
  gUfoWeaponList.ForEach([](const std::shared_ptr<IWeaponBase>& b) {
    b->Draw(GetUfoWeaponTiles(b->intImageIndex));
    // A shot left with blnDraw off after its draw is taken out of the list here, so this pass also
    // retires finished UFO shots.
    if (!b->blnDraw) gUfoWeaponList.Remove(b);
  });
  return 0;
}

int DrawNearUfos() {
  gUfoList.ForEach([](const std::shared_ptr<IUfoBase>& u) {
    if (!u->Retreated()) u->Draw(GetUfoTiles(u->intImageIndex));
  });
  return 0;
}
