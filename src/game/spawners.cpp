// The spawners of the game round: UFOs at random places above the tank's line.
#include "common/globals.h"
#include "engine/base/base.h"
#include "game/boss1_ufo.h"
#include "game/green_ufo.h"
#include "game/round.h"
#include "game/scout_ufo.h"
#include "game/world.h"
#include "sprite/sprite_kind.h"

namespace {
// Adds count UFOs, each at a random place above the tank's line: x, y, then whatever its maker draws.
template <class MakeUfo>
void Spawn(int count, bool allowRetreat, MakeUfo make) {
  for (int i = 1; i <= count; ++i) {
    const int x = RandomInt(0, gScreenWidth);
    const int y = RandomInt(0, gScreenHeight - 175);
    const std::shared_ptr<IUfoBase> ufo = make(x, y);
    if (!allowRetreat) {
      ufo->blnAllowRetreat = false;
      ufo->blnRetreatBack = false;
      ufo->Scale(1.0f);
    }
    gUfoList.AddLast(ufo);
  }
}
}  // namespace

int SpawnScoutUfos(int count, bool allowRetreat) {
  Spawn(count, allowRetreat, [](int x, int y) {
    const int wait = RandomInt(1000, 8000);
    return TScoutUfo::Create(x, y, kKindScoutUfo, gUfoList.Count(), wait);
  });
  return 0;
}

int SpawnGreenUfos(int count, bool allowRetreat) {
  Spawn(count, allowRetreat, [](int x, int y) {
    const int wait = RandomInt(10000, 64000);
    return TGreenUfo::Create(x, y, kKindGreenUfo, gUfoList.Count(), wait);
  });
  return 0;
}

int SpawnBoss1Ufos(int count, bool allowRetreat) {
  Spawn(count, allowRetreat,
        [](int x, int y) { return TBoss1Ufo::Create(x, y, kKindBoss1Ufo, gUfoList.Count()); });
  return 0;
}
