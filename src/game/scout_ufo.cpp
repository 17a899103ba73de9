/*
 * A scout UFO that follows a spline through four points, chosen the first time it moves inside w
 * by h - 150. After that it swings back and forth along that curve. Each Move also steps the
 * animation, runs Retreat when retreating is allowed, and tries to fire through FireFireball.
 */
#include "game/scout_ufo.h"

#include "engine/platform/platform.h"
#include "game/game_random.h"
#include "sprite/sprite_kind.h"

std::shared_ptr<TScoutUfo> TScoutUfo::Create(int x, int y, int imageIndex, int index, int retreatInterval) {
  static constexpr TUfoKindTraits kScout{kKindScoutUfo, 1, 2, 1000, 3000, 3000, 2, kKindSmoke1, 4000};
  auto ufo = std::make_shared<TScoutUfo>();
  ufo->Setup(kScout, x, y, imageIndex, index, retreatInterval);
  // weapondelay starts a random 4000 to 8000 ms past now rather than at now.
  const int wait = GameRandomInt(4000, 8000);
  ufo->weapondelay = static_cast<double>(ClockMillis() + wait);
  return ufo;
}

int TScoutUfo::Move(int w, int h) {
  int r = 0;
  // A SplinePos of 0 means no curve yet. A heading is chosen and the control points are set from
  // the current position.
  if (SplinePos == 0) {
    r = ChooseHeading();
    SetSplinePoints(static_cast<int>(x), static_cast<int>(y), w, h - 150);
    SplinePos = 1;
  }
  const auto& p = SplineCoords;
  x = static_cast<float>(SplineX(static_cast<int>(p[0]->x), 0, static_cast<int>(p[1]->x), 1,
                                 static_cast<int>(p[2]->x), 2, static_cast<int>(p[3]->x), 3, SplinePos));
  y = static_cast<float>(SplineY(0, static_cast<int>(p[0]->y), 1, static_cast<int>(p[1]->y), 2,
                                 static_cast<int>(p[2]->y), 3, static_cast<int>(p[3]->y), SplinePos));
  SplinePos += SplineInc;
  // Reversing at 3 or at 0.2 makes the UFO retrace the same curve back and forth.
  if (SplinePos >= 3.0f || SplinePos <= 0.2f) SplineInc = -SplineInc;
  AnimationStep(r);
  if (blnAllowRetreat) Retreat();
  Shoot();
  return 0;
}

int TScoutUfo::Shoot() {
  return FireFireball(true);
}

int TScoutUfo::Retreat() {
  const double now = static_cast<double>(ClockMillis());
  // Every RetreatInterval ms the retreat direction flips. StepRetreatScale runs on every call.
  if (now > RetreatLife + RetreatInterval) {
    blnRetreatBack = true;
    RetreatSpeed = -RetreatSpeed;
    RetreatLife = now;
  }
  StepRetreatScale(now);
  return 0;
}
