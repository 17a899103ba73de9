#pragma once
// Draws from the game's own generator (gRandomNumber), which UFO paths, headings and the scout's first
// shot use. Before the generator exists every draw gives the lower bound.

// A whole number from min to max, as TRandomNumber::Rnd rounds it.
int GameRandomInt(int min, int max);
