/*
 * Sprite animation timing: FrameDelay holds the millisecond stamp of the last step and gates the
 * next one.
 */
#include "sprite/sprite.h"

#include <cmath>

#include "engine/platform/platform.h"

int TSprite::SetFrameDelayDefault(int value) {
  FrameDelay = static_cast<double>(value);
  return 0;
}

bool TSprite::TakeAnimationStep(bool wanted) {
  const double now = static_cast<double>(ClockMillis());
  // The abs lets a stamp ahead of the clock also count as far enough away.
  if (!(std::abs(now - FrameDelay) > FrameDelayInterval) || !wanted) return false;
  FrameDelay = now;
  return true;
}
