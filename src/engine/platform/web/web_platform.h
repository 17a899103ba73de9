#pragma once
// The browser platform: a page's canvas drawn with WebGL 2, the page's keyboard, mouse and pads, Web
// Audio, and the page's monotonic clock, all on the page's one thread.
#include <memory>

#include "engine/platform/seam.h"

std::shared_ptr<Platform> CreateWebPlatform();
