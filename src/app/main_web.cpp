// Program entry in a web page: the browser platform, start-up, the main loop. The page's own script
// starts it; the game's loops keep their shape because every frame waits for the browser's next
// animation frame (the build's ASYNCIFY hands the thread back to the browser meanwhile).
#include "app/main_loop.h"
#include "app/startup.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/web_platform.h"
#include "engine/process/process.h"

int main() {
  SetPlatform(CreateWebPlatform());
  BeginStartup();
  EndProcess(MainLoop());
}
