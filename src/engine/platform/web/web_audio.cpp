// The browser platform's sound output: none yet, so the engine stays silent.
#include "engine/platform/web/web_platform_internal.h"

std::shared_ptr<RawAudioOutput> WebPlatform::OpenAudio() {
  return nullptr;
}
