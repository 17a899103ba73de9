#include "game/start_level.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {
constexpr int kLowestLevel = 1;
// Each level adds two UFOs; beyond this a level is a stress test rather than a game.
constexpr int kHighestLevel = 100;
}  // namespace

int StartLevelFrom(const char* value) {
  if (!value || !*value) return kNewGameLevel;
  char* end = nullptr;
  errno = 0;
  const long level = std::strtol(value, &end, 10);
  // A typo ("5o", " ") must not start a game at a level nobody asked for.
  if (*end != '\0' || end == value) return kNewGameLevel;
  if (errno == ERANGE) return level < 0 ? kLowestLevel : kHighestLevel;
  return static_cast<int>(std::clamp<long>(level, kLowestLevel, kHighestLevel));
}

int StartLevel() {
  static const int level = StartLevelFrom(std::getenv("VEXTORON_START_LEVEL"));
  return level;
}
