#pragma once
// Test hooks of the engine's random numbers: the generator's state, set and read. The game never
// re-seeds; tests start from a known point.
// Sets the state. 0 and negative seeds are moved into range.
void SeedRandom(int seed);
int RandomState();
