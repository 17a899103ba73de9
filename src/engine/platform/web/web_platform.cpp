#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/web/web_platform_internal.h"

WebPlatform::WebPlatform() {
  ListenToPage();
}

int64_t WebPlatform::Millis() {
  return static_cast<int64_t>(emscripten_get_now());
}

int64_t WebPlatform::Micros() {
  return static_cast<int64_t>(emscripten_get_now() * 1000.0);
}

void WebPlatform::SleepMillis(int millis) {
  // A browser cannot block: the page's thread goes back to it for the time (ASYNCIFY resumes here).
  emscripten_sleep(static_cast<unsigned>(millis > 0 ? millis : 0));
}

void WebPlatform::WaitUntil(int64_t) {}

void WebPlatform::WaitUntilMicros(int64_t) {}

void WebPlatform::Exit(int code) {
  // The page stays; what the game drew gives way to a line saying it has ended.
  EM_ASM(
      {
        const canvas = document.getElementById('canvas');
        if (canvas) canvas.remove();
        const ended = document.getElementById('ended');
        if (ended) {
          ended.hidden = false;
          ended.dataset.code = $0;
        }
        document.title = 'VEXTORON';
      },
      code);
  // Nothing more runs: the program waits for ever without holding the browser's thread.
  for (;;) emscripten_sleep(1u << 30);
}

std::shared_ptr<Platform> CreateWebPlatform() {
  return std::make_shared<WebPlatform>();
}
