// The UFO's curved path: random control points in the upper field and the spline through them.
#include <cmath>
#include <numbers>

#include "common/globals.h"
#include "engine/base/base.h"
#include "game/game_random.h"
#include "game/spline.h"
#include "game/ufo_base.h"

namespace {
double CosDegrees(double degrees) {
  // Converts degrees to radians for std::cos.
  return std::cos(degrees * std::numbers::pi / 180.0);
}
}  // namespace

int IUfoBase::ChangeSpline() {
  Spline = RandomInt(0, 100) > 50 ? SPLINE_X : SPLINE_Y;
  return 0;
}

int IUfoBase::SetSplinePoints(int startx, int starty, int w, int h) {
  // The first call starts at the given position. Later calls start from the old point 7, so
  // consecutive paths join without a jump.
  SplineCoords[0] = SplineCoords[0] ? SplineCoords[7]
                                    : TPoint::Create(static_cast<float>(startx), static_cast<float>(starty));
  for (int i = 1; i < 8; ++i) SplineCoords[i] = GetRandCoords(w, h);
  return 0;
}

int IUfoBase::SetSplinePointsXPatterned(int startx, int starty, int arg, int h) {
  SplineCoords[0] = SplineCoords[0] ? SplineCoords[7]
                                    : TPoint::Create(static_cast<float>(startx), static_cast<float>(starty));
  for (int i = 1; i < 8; ++i) {
    // Each point's y is drawn first, and GetRandXCoords then places x from that y.
    const int y_value = GameRandomInt(10, h);
    SplineCoords[i] = GetRandXCoords(arg, h, y_value);
  }
  return 0;
}

int IUfoBase::CycleSplinePoints(int w, int h) {
  // This is a sliding window over the first four points; points 4 to 7 stay as they were.
  SplineCoords[0] = SplineCoords[1];
  SplineCoords[1] = SplineCoords[2];
  SplineCoords[2] = SplineCoords[3];
  SplineCoords[3] = GetRandCoords(w, h);
  return 0;
}

int IUfoBase::SplineX(int c0, int s0, int c1, int s1, int c2, int s2, int c3, int s3, float t) {
  // Each pair of arguments reaches SplineBlend in the opposite order from their order here, unlike
  // in SplineY.
  return SplineClamp(SplineBlend(s0, c0, s1, c1, s2, c2, s3, c3, t), gScreenWidth);
}

int IUfoBase::SplineY(int s0, int c0, int s1, int c1, int s2, int c2, int s3, int c3, float t) {
  // The result is limited to the band above gScreenHeight - UFOYPosMax.
  return SplineClamp(SplineBlend(s0, c0, s1, c1, s2, c2, s3, c3, t), gScreenHeight - UFOYPosMax);
}

std::shared_ptr<TPoint> IUfoBase::GetRandCoords(int w, int h) {
  const int px = GameRandomInt(0, w);
  // For example, with h 600 and UFOYPosMax 175, y falls in 0 to 425.
  const int py = GameRandomInt(0, h - UFOYPosMax);
  return TPoint::Create(static_cast<float>(px), static_cast<float>(py));
}

std::shared_ptr<TPoint> IUfoBase::GetRandYCoords(int px, int) {
  const int r1 = GameRandomInt(20, 150);
  const int r2 = GameRandomInt(50, 300);
  // px is read as degrees. For example, px 60, r1 100 and r2 200 give 250.
  const int py = static_cast<int>(CosDegrees(px) * r1 + r2);
  return TPoint::Create(static_cast<float>(px), static_cast<float>(py));
}

std::shared_ptr<TPoint> IUfoBase::GetRandXCoords(int, int limit, int py) {
  const int r = GameRandomInt(20, limit - 150);
  const int px = static_cast<int>(CosDegrees(py) * 80 + r);
  // The cap comes after x is worked out, so x follows the uncapped y.
  if (py > limit - UFOYPosMax) py = limit - UFOYPosMax;
  return TPoint::Create(static_cast<float>(px), static_cast<float>(py));
}
