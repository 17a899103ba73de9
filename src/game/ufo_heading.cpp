// The UFO's heading on the compass: choosing one, the animation row and steps that go with it, slowing
// into a turn, the tilt, the bounce off another UFO and straight flight.
#include "common/delta.h"
#include "engine/platform/platform.h"
#include "game/game_random.h"
#include "game/ufo_base.h"
#include "sprite/compass.h"

// ChangeDirection must come first, because both the compass angle and the animation group are read
// from the CurDirection it sets.
int IUfoBase::ChooseHeading() {
  ChangeDirection();
  directionlife = ClockMillis();
  direction = GetDirectionDegree(CurDirection);
  const int r = GetAnimFrame(CurDirection);
  blnAnimate = true;
  blnReverseDir = false;
  return r;
}

int IUfoBase::ChangeDirection() {
  // The result is one of the eight compass points 0 to 7. For example, a draw of 203 gives 3.
  CurDirection = GameRandomInt(0, 360) % 8;
  return 0;
}

int IUfoBase::GetDirectionDegree(int heading) {
  return CompassAngle(heading);
}

int IUfoBase::GetAnimFrame(int heading) {
  return StartHeadingAnimation(heading, 8);
}

int IUfoBase::StartHeadingAnimation(int heading, int left_start) {
  // Headings 0 and 4 are level, 5 to 7 start at left_start and 1 to 3 at frame 4. Any other value
  // returns 0 and leaves the animation untouched.
  switch (heading) {
    case 0:
    case 4:
      StartAnimFrame = CurAnimFrame = 0;
      return 0;
    case 5:
    case 6:
    case 7:
      StartAnimFrame = CurAnimFrame = left_start;
      return 1;
    case 1:
    case 2:
    case 3:
      StartAnimFrame = CurAnimFrame = 4;
      return 2;
    default:
      return 0;
  }
}

float IUfoBase::GetXSpeed(int) {
  // Multiplying by frame time keeps distance per second the same at any frame rate. The argument
  // is ignored and direction is used.
  return static_cast<float>(CompassXStep(direction) * static_cast<double>(speed) * TDelta::Time());
}

float IUfoBase::GetYSpeed(int) {
  return static_cast<float>(CompassYStep(direction) * static_cast<double>(speed) * TDelta::Time());
}

// The turn has two phases. First xspeed falls until it reaches minspeed, and then direction snaps
// to directionnext. Next xspeed climbs back and is clamped to basespeed. For example, from 100
// with a step of 10 and a minspeed of 20, the snap comes on the eighth call. directionchanged then
// stops all work here until it is cleared.
int IUfoBase::ChangeXSpeed() {
  if (directionchanged) return 0;
  if (direction != directionnext) {
    xspeed -= directionchangespeed;
    if (xspeed <= minspeed) direction = directionnext;
  } else {
    xspeed += directionchangespeed;
    if (xspeed >= basespeed) {
      xspeed = basespeed;
      directionchanged = true;
    }
  }
  return 0;
}

int IUfoBase::GetRotationDegree() {
  // Angles strictly between 0 and 180 tilt toward +45 and angles between 180 and 359 toward -45,
  // by rotationincrement per call. Once the limit is hit, rotationhit makes the tilt ease back to
  // 0. Exactly 0, 180 or 359 and above reset the tilt at once.
  if (direction > 0 && direction < 180) {
    if (!rotationhit) {
      rotation += rotationincrement;
      if (rotation >= 45) {
        rotation = 45;
        rotationhit = true;
      }
    } else if (rotation != 0) {
      rotation -= rotationincrement;
    }
  } else if (direction > 180 && direction < 359) {
    if (!rotationhit) {
      rotation -= rotationincrement;
      if (rotation <= -45) {
        rotation = -45;
        rotationhit = true;
      }
    } else if (rotation != 0) {
      rotation += rotationincrement;
    }
  } else {
    rotation = 0;
  }
  return 0;
}

int IUfoBase::HitUfo() {
  // Only the eight listed angles are swapped in pairs; any other angle is left as it is.
  switch (direction) {
    case 0:
      direction = 180;
      break;
    case 180:
      direction = 0;
      break;
    case 90:
      direction = 270;
      break;
    case 270:
      direction = 90;
      break;
    case 45:
      direction = 315;
      break;
    case 315:
      direction = 45;
      break;
    case 135:
      direction = 225;
      break;
    case 225:
      direction = 135;
      break;
    default:
      break;
  }
  return 0;
}

int IUfoBase::FlyStraight(int w, int h) {
  xspeed = GetXSpeed(rotation);
  yspeed = GetYSpeed(rotation);
  // Each axis is stopped on its own, so at an edge the UFO keeps sliding along the other axis. The
  // floor is h - UFOYPosMax, for example 425 for h 600.
  if (x + xspeed - intCenterX < 0) {
    xspeed = 0;
  } else if (x + intCenterX + xspeed > w) {
    xspeed = 0;
  }
  if (y + yspeed - intCenterY < 0) {
    yspeed = 0;
  } else if (y + intCenterY + yspeed > h - UFOYPosMax) {
    yspeed = 0;
  }
  x += xspeed;
  y += yspeed;
  return 0;
}
