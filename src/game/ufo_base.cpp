/*
 * Gives every UFO kind its shared behaviour, timed against the millisecond clock: drawing with a
 * flash while invincible, a smoke trail once badly hurt, counting hits, the retreat cycle between
 * RetreatMinSize and full size, the back-and-forth frame animation and the shared fireball. Each
 * timer holds the time of its last event (invincibilitydelay, smokedelay, RetreatLife,
 * weapondelay), and Now() is compared with that time plus an interval. Setup runs first, as it
 * fills in life, smokestart, the retreat rates and the starting scale of 0.3 from the kind's row.
 */
#include "game/ufo_base.h"

#include <cmath>

#include "common/globals.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "game/clock_index.h"
#include "game/smoke_particle.h"
#include "game/ufo_fireball.h"
#include "game/world.h"
#include "sprite/flash.h"
#include "sprite/sprite_kind.h"
#include "sprite/tileset.h"

namespace {
double Now() {
  return static_cast<double>(ClockMillis());
}
}  // namespace

int IUfoBase::Draw(const std::shared_ptr<TVOTileset>& tiles) {
  const double now = Now();
  // The UFO flashes only while the invincibility from a counted hit lasts; after that, alpha is
  // held at 1.
  if (now >= invincibilitydelay + invincibilityinterval) {
    alpha = 1;
  } else {
    StepFlash(alpha, alphaincrement, 0.3f);
  }
  // Smoke begins once life is at or below smokestart, and one puff is added per smokeinterval.
  // Each puff copies whether the UFO is retreated.
  if (life <= smokestart && now > smokedelay + smokeinterval) {
    auto puff = TSmokeParticle::Create(static_cast<int>(x), static_cast<int>(y), smoketype, ClockTenths(),
                                       xscale, 50, 0);
    puff->blnRetreated = Retreated();
    gParticleList.AddLast(puff);
    smokedelay = now;
  }
  // The position is cut to whole pixels. Rotation, alpha and scale are put back afterwards so the
  // next thing drawn is not affected.
  if (tiles && tiles->image && blnDraw) {
    SetScale(xscale, yscale);
    SetAlpha(alpha);
    SetRotation(static_cast<float>(rotation));
    DrawImage(tiles->image, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
              CurFrame);
    SetRotation(0);
    SetAlpha(1);
    SetScale(1, 1);
  }
  return 0;
}

int IUfoBase::Scale(float f) {
  xscale = f;
  yscale = f;
  return 0;
}

bool IUfoBase::Retreated() {
  return xscale < RETREATED_SCALE;
}

bool IUfoBase::Hit(float hit_damage) {
  const double now = Now();
  // A hit within invincibilityinterval ms (500 by default) of the last counted one is ignored. At
  // life 0 or below blnDraw goes false, and the update pass then removes the UFO from its list.
  if (now <= invincibilitydelay + invincibilityinterval) return false;
  life -= hit_damage;
  invincibilitydelay = now;
  if (life <= 0) blnDraw = false;
  return true;
}

int IUfoBase::Retreat() {
  // With retreat disabled, any scale change under way stops where it is.
  if (!blnAllowRetreat) {
    blnRetreatBack = false;
    return 0;
  }
  const double now = Now();
  // Every RetreatInterval ms the scaling direction flips. A negative speed starts shrinking away,
  // with the retreat sound and InitialRetreatRate as the next wait; a positive one starts the
  // return, with the attack sound and AttackRetreatRate.
  if (now > RetreatLife + RetreatInterval) {
    blnRetreatBack = true;
    RetreatSpeed = -RetreatSpeed;
    if (RetreatSpeed < 0) {
      RetreatInterval = static_cast<int>(InitialRetreatRate);
      if (gUfoRetreatSound) PlaySound(gUfoRetreatSound);
    } else {
      RetreatInterval = static_cast<int>(AttackRetreatRate);
      if (gUfoAttackSound) PlaySound(gUfoAttackSound);
    }
    RetreatLife = now;
  }
  StepRetreatScale(now);
  return 0;
}

void IUfoBase::StepRetreatScale(double now) {
  if (!blnRetreatBack) return;
  // The step is per call, not per time. For example, from Setup's 0.3 with the default 0.02, full
  // size takes about 35 frames. Reaching either bound ends the move and restamps RetreatLife.
  float s = xscale + RetreatSpeed;
  if (s >= 1) {
    s = 1;
    blnRetreatBack = false;
    RetreatLife = now;
  }
  if (s <= RetreatMinSize) {
    s = RetreatMinSize;
    blnRetreatBack = false;
    RetreatLife = now;
  }
  Scale(s);
}

int IUfoBase::AnimationStep(int r) {
  if (!TakeAnimationStep(blnAnimate)) return 0;
  CurAnimFrame += blnReverseDir ? -1 : 1;
  if (r == 0) {
    // The direction turns only after the frame past the bound has been shown. For example, with
    // start 0 and 3 frames, group 0 runs 1,2,3,2,1,0 and repeats. Other groups go one frame
    // further and stop animating once back at the start.
    if (CurAnimFrame > StartAnimFrame + TotalAnimFrames - 1) {
      blnReverseDir = true;
    } else if (CurAnimFrame <= StartAnimFrame) {
      blnReverseDir = false;
    }
  } else {
    if (CurAnimFrame > StartAnimFrame + TotalAnimFrames) {
      blnReverseDir = true;
    } else if (CurAnimFrame <= StartAnimFrame) {
      blnReverseDir = false;
      blnAnimate = false;
    }
  }
  // The row is chosen by r. For example, r 2 with FrameSequences 8 and CurAnimFrame 5 gives tile
  // 21.
  CurFrame = r * FrameSequences + CurAnimFrame;
  return 0;
}

int IUfoBase::FireFireball(bool with_sound) {
  if (Retreated()) return 0;
  const double now = Now();
  // The gap is taken as an absolute value, and a retreated UFO never fires.
  if (std::abs(now - weapondelay) > weapondelayinterval) {
    gUfoWeaponList.AddLast(
        TUfoFireball::Create(static_cast<int>(x), static_cast<int>(y), kKindUfoFireball, ClockTenths()));
    weapondelay = now;
    if (with_sound && gUfoFireballSound) PlaySound(gUfoFireballSound);
  }
  return 0;
}

void IUfoBase::Setup(const TUfoKindTraits& kind, int new_x, int new_y, int imageIndex, int new_index,
                     int retreatInterval) {
  intType = kind.type;
  index = new_index;
  intImageIndex = imageIndex;
  x = static_cast<float>(new_x);
  y = static_cast<float>(new_y);
  life = kind.start_life;
  directioninterval = kind.direction_interval;
  InitialRetreatRate = kind.initial_retreat_rate;
  AttackRetreatRate = kind.attack_retreat_rate;
  RetreatInterval = retreatInterval;
  // For example, start_life 3 with divisor 3 starts the smoke from life 1.
  smokestart = life / static_cast<float>(kind.smoke_life_divisor);
  smoketype = kind.smoke_type;
  weapondelayinterval = kind.weapon_delay_interval;
  speedincrement = 280;
  damage = 0.1f;
  FrameDelay = 15;
  FrameDelayInterval = 100;
  TotalAnimFrames = 3;
  FrameSequences = kind.frame_sequences;
  Scale(0.3f);
}
