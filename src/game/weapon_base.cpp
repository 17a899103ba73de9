/*
 * Gives every shot its shared flight, drawing and destruction. Setup fills in the kind's numbers.
 * Fly moves the shot each frame along its rotation and cycles its frames. Draw drops smoke and
 * draws the current frame, and Hit turns the shot into an explosion. Leaving the field or being
 * hit clears blnDraw, and that is how the update pass knows to drop the shot.
 */
#include "game/weapon_base.h"

#include "common/delta.h"
#include "common/globals.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "game/clock_index.h"
#include "game/explosion_particle.h"
#include "game/smoke_particle.h"
#include "game/world.h"
#include "sprite/compass.h"
#include "sprite/sprite_kind.h"
#include "sprite/tileset.h"

int IWeaponBase::Draw(const std::shared_ptr<TVOTileset>& tiles) {
  const int64_t now = ClockMillis();
  // A puff is added every smokeinterval ms while smoketype is positive. Each puff uses the shot's
  // own smoke scale, frame delay and start frame.
  if (smoketype > 0 && static_cast<double>(now) > smokedelay + smokeinterval) {
    gParticleList.AddLast(TSmokeParticle::Create(static_cast<int>(x), static_cast<int>(y), smoketype,
                                                 ClockTenths(), smokescale, smokeframedelay,
                                                 smokestartframe));
    smokedelay = static_cast<double>(now);
  }
  if (tiles && tiles->image && blnDraw) {
    SetRotation(static_cast<float>(rotation));
    DrawImage(tiles->image, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
              CurFrame);
    SetRotation(0);
  }
  return 0;
}

int IWeaponBase::GetRotationDegree(int heading) {
  return CompassAngle(heading);
}

int IWeaponBase::Hit() {
  // Only the first hit makes an explosion and a sound; later calls on a dead shot do nothing.
  if (!blnDraw) return 0;
  gParticleList.AddLast(
      TExplosionParticle::Create(static_cast<int>(x), static_cast<int>(y), explosiontype, ClockTenths()));
  blnDraw = false;
  if (gExplodeSound) PlaySound(gExplodeSound);
  return 0;
}

float IWeaponBase::GetXSpeed(int angle) {
  // angle is in degrees, and the compass step times speed times frame time gives this frame's
  // movement.
  return static_cast<float>(CompassXStep(angle) * static_cast<double>(speed) * TDelta::Time());
}

float IWeaponBase::GetYSpeed(int angle) {
  return static_cast<float>(CompassYStep(angle) * static_cast<double>(speed) * TDelta::Time());
}

int IWeaponBase::Fly(int w, int h, bool falling) {
  xspeed = GetXSpeed(rotation);
  yspeed = GetYSpeed(rotation);
  // Either side ends the shot. Vertically, only the edge the shot travels toward counts: h for
  // falling shots, 0 for rising ones. A marked shot still moves this frame.
  if (x + xspeed - intCenterX < 0) {
    blnDraw = false;
  } else if (x + intCenterX + xspeed > w) {
    blnDraw = false;
  }
  if (falling) {
    if (y + intCenterY + yspeed > h) blnDraw = false;
  } else if (y + yspeed - intCenterY < 0) {
    blnDraw = false;
  }
  x += xspeed;
  y += yspeed;

  if (TakeAnimationStep()) {
    ++CurAnimFrame;
    // With TotalAnimFrames set to 4 in Setup, the frames cycle 0 to 3.
    if (CurAnimFrame > TotalAnimFrames - 1) CurAnimFrame = 0;
    CurFrame = CurAnimFrame;
  }
  return 0;
}

void IWeaponBase::Setup(int new_x, int new_y, int type, int imageIndex, int new_index, float new_speed,
                        float new_damage, int explosion, int smoke_interval, float smoke_scale) {
  intType = type;
  index = new_index;
  intImageIndex = imageIndex;
  x = static_cast<float>(new_x);
  y = static_cast<float>(new_y);
  rotation = 0;
  basespeed = new_speed;
  speed = new_speed;
  maxspeed = 350;
  damage = new_damage;
  FrameDelay = 15;
  FrameDelayInterval = 100;
  TotalAnimFrames = 4;
  explosiontype = explosion;
  // Every shot starts with kKindSmoke2 here, so whether it smokes at all depends on smoketype
  // staying positive.
  smoketype = kKindSmoke2;
  smokestartframe = 0;
  smokeinterval = smoke_interval;
  smokeframedelay = 0;
  smokescale = smoke_scale;
}
