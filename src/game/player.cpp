/*
 * The player's tank. Each frame Move calls Steer, which reads the actions, sets xspeed from
 * basespeed scaled by TDelta::Time() and may fire through Shoot; Move then holds the step inside
 * the screen, picks the strip row for the facing and advances the walk cycle. Hit and Draw share
 * invincibilitydelay: an accepted hit stamps the clock, and for invincibilityinterval ms after
 * that stamp further hits are refused and Draw flashes the tank. Shots are added to
 * gTankWeaponList, at most one per weapondelayinterval.
 */
#include "game/player.h"

#include <cmath>

#include "common/actions.h"
#include "common/delta.h"
#include "common/globals.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "game/clock_index.h"
#include "game/tank_fireball.h"
#include "game/tank_missile.h"
#include "game/world.h"
#include "sprite/flash.h"
#include "sprite/sprite_kind.h"
#include "sprite/tileset.h"

namespace {
constexpr float kHitRumbleStrength = 0.6f;
constexpr int kHitRumbleMillis = 250;
}  // namespace

std::shared_ptr<TPlayer> TPlayer::Create(int x, int y, int kind) {
  auto tank = std::make_shared<TPlayer>();
  tank->intType = kind;
  tank->intImageIndex = kind;
  tank->x = static_cast<float>(x);
  tank->y = static_cast<float>(y);
  tank->lastx = x;
  tank->lasty = y;
  // Five frames per strip row, so Animate's CurFrame for row 1 at step 3 is 1 * 5 + 3 = 8.
  tank->TotalAnimFrames = 5;
  tank->SetFrameDelayDefault(8);
  return tank;
}

int TPlayer::Draw(const std::shared_ptr<TVOTileset>& tiles) {
  const double now = static_cast<double>(ClockMillis());
  // Until invincibilityinterval ms have passed since the last MakeInvincible, StepFlash changes
  // alpha; after that the tank is opaque again.
  if (std::abs(now) >= invincibilitydelay + invincibilityinterval) {
    alpha = 1;
  } else {
    StepFlash(alpha, alphaincrement, 0.5f);
  }
  if (tiles && tiles->image) {
    SetAlpha(alpha);
    DrawImage(tiles->image, x, y, CurFrame);
    // Alpha is reset so that whatever is drawn next is not faded too.
    SetAlpha(1);
  }
  return 0;
}

int TPlayer::Move(int maxX) {
  // Steer must run first, because the edge test below uses the xspeed it sets.
  const int dir = Steer();
  // A step that would cross an edge ends on the edge.
  if (x + xspeed - intCenterX < 0) {
    x = static_cast<float>(intCenterX);
    xspeed = 0;
  } else if (x + intCenterX + xspeed > maxX) {
    x = static_cast<float>(maxX - intCenterX);
    xspeed = 0;
  }
  // With both keys or neither held, dir is 0 here, so the tank keeps its last facing.
  if (dir == cLEFT) CurDirection = 0;
  if (dir == cRIGHT) CurDirection = 1;
  const int row = GetAnimFrame(CurDirection);
  x += xspeed;
  Animate(row);
  return 0;
}

int TPlayer::Steer() {
  int dir = 0;
  xspeed = 0;
  yspeed = 0;
  blnMoveX = false;
  const double frame = TDelta::Time();
  speed = static_cast<float>(basespeed * frame);
  speedmodifier = 1;

  const bool left = ActionDown(kActionLeft) != 0;
  const bool right = ActionDown(kActionRight) != 0;
  const bool fire = ActionDown(kActionFire) != 0;
  // Holding fire cancels the 1.5 times speed boost.
  if (ActionDown(kActionFaster) && !fire) {
    speed = static_cast<float>(basespeed * 1.5 * frame);
    speedmodifier = 2;
  }
  if (left) {
    dir += cLEFT;
    blnMoveX = true;
    xspeed = -speed;
  }
  if (right) {
    dir += cRIGHT;
    blnMoveX = true;
    xspeed = speed;
  }
  // Both keys held cancel each other: dir goes back to 0 and the tank stands.
  if (left && right) {
    dir -= cLEFT + cRIGHT;
    blnMoveX = false;
    xspeed = 0;
  }
  // Firing needs blnEnableFire (false by default) as well as Shoot's own delay.
  if (fire && blnEnableFire) Shoot();
  return dir;
}

void TPlayer::Animate(int row) {
  if (TakeAnimationStep(blnMoveX || blnMoveY)) {
    CurAnimFrame += blnReverseDir ? -1 : 1;
    // The frame runs up to TotalAnimFrames - 1 (4), turns, runs down to StartAnimFrame and turns
    // again. The == tests rely on steps of exactly one.
    if (CurAnimFrame == TotalAnimFrames - 1) {
      blnReverseDir = true;
    } else if (CurAnimFrame == StartAnimFrame) {
      blnReverseDir = false;
    }
  } else if (!blnMoveX && !blnMoveY) {
    // Standing still shows the first frame of the row.
    CurAnimFrame = 0;
    blnReverseDir = false;
  }
  CurFrame = row * TotalAnimFrames + CurAnimFrame;
}

int TPlayer::GetAnimFrame(int direction) {
  return direction == 1 ? 1 : 0;
}

bool TPlayer::Hit(float damage) {
  // The test is strict, and each accepted hit restarts the window through MakeInvincible.
  if (static_cast<double>(ClockMillis()) > invincibilitydelay + invincibilityinterval) {
    life -= damage;
    MakeInvincible();
    // Felt as well as seen, on a pad that can.
    RumblePads(kHitRumbleStrength, kHitRumbleMillis);
    return true;
  }
  return false;
}

int TPlayer::MakeInvincible() {
  invincibilitydelay = static_cast<double>(ClockMillis());
  return 0;
}

int TPlayer::Shoot() {
  const double now = static_cast<double>(ClockMillis());
  // weapondelay is stamped whenever the delay has passed, even when intWeaponType matches neither
  // kind and nothing is fired.
  if (std::abs(now - weapondelay) > weapondelayinterval) {
    if (intWeaponType == kKindTankFireball) {
      ShootFireball();
    } else if (intWeaponType == kKindTankMissile) {
      ShootMissile();
      if (gTankMissileSound) PlaySound(gTankMissileSound);
    }
    weapondelay = now;
  }
  return 0;
}

int TPlayer::ShootFireball() {
  // The shot starts at the tank's centre. The same is true of ShootMissile.
  gTankWeaponList.AddLast(
      TTankFireball::Create(static_cast<int>(x), static_cast<int>(y), kKindTankFireball, ClockTenths()));
  return 0;
}

int TPlayer::ShootMissile() {
  gTankWeaponList.AddLast(
      TTankMissile::Create(static_cast<int>(x), static_cast<int>(y), kKindTankMissile, ClockTenths()));
  return 0;
}
