/*
 * Forwards to gRandomNumber's Rnd, and returns min while that generator is null.
 */
#include "game/game_random.h"

#include "common/globals.h"
#include "common/random_number.h"

int GameRandomInt(int min, int max) {
  return gRandomNumber ? gRandomNumber->Rnd(min, max) : min;
}
