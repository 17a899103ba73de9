/*
 * Holds the shared drawing, motion and animation of particles. Draw fades alpha a step per call,
 * then sets the global scale, rotation and alpha around a single DrawImage and puts them back. The
 * speeds scale a compass step by speed and frame time, and StepAnimation advances frames until the
 * count set by Start runs out.
 */
#include "game/particle_base.h"

#include "common/delta.h"
#include "engine/render/render.h"
#include "sprite/compass.h"
#include "sprite/tileset.h"

int IParticleBase::Draw(const std::shared_ptr<TVOTileset>& tiles) {
  // The fade runs even when nothing is drawn, and stops once alpha is at or below stopalpha,
  // possibly one step past it.
  if (blnChangeAlpha && alpha > stopalpha) alpha -= alphaincrement;
  if (tiles && tiles->image && blnDraw) {
    SetScale(xscale, yscale);
    SetRotation(static_cast<float>(rotation));
    SetAlpha(alpha);
    // The position is truncated to whole pixels toward zero.
    DrawImage(tiles->image, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
              CurFrame);
    // Scale, rotation and alpha are shared drawing state, so they go back to their neutral values
    // for whatever is drawn next.
    SetAlpha(1);
    SetRotation(0);
    SetScale(1, 1);
  }
  return 0;
}

bool IParticleBase::Retreated() {
  return blnRetreated;
}

float IParticleBase::GetXSpeed(int angle) {
  // Per-frame displacement: compass step for the angle times speed times the frame's delta time.
  return static_cast<float>(CompassXStep(angle) * static_cast<double>(speed) * TDelta::Time());
}

float IParticleBase::GetYSpeed(int angle) {
  return static_cast<float>(CompassYStep(angle) * static_cast<double>(speed) * TDelta::Time());
}

int IParticleBase::GetRotationDegree(int heading) {
  return CompassAngle(heading);
}

void IParticleBase::Start(int new_x, int new_y, int type, int new_index, int frame_interval) {
  x = static_cast<float>(new_x);
  y = static_cast<float>(new_y);
  intType = type;
  intImageIndex = type;
  index = new_index;
  rotation = 0;
  FrameDelay = 15;
  FrameDelayInterval = frame_interval;
  TotalAnimFrames = 16;
}

int IParticleBase::StepAnimation() {
  if (TakeAnimationStep()) {
    ++CurAnimFrame;
    // With the 16 frames set by Start, the step to frame 16 clears blnDraw, so Draw never asks for
    // that frame.
    if (CurAnimFrame > TotalAnimFrames - 1) blnDraw = false;
    CurFrame = CurAnimFrame;
  }
  return 0;
}
