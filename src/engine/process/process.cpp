#include "engine/process/process.h"

#include <cstdlib>

#include "engine/platform/seam.h"
#include "engine/render/graphics.h"

void EndProcess(int code) {
  CloseAllGraphics();
  GetPlatform().Exit(code);
  std::_Exit(code);  // a platform's Exit never returns; this keeps the promise if one did
}
