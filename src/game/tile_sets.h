#pragma once
// The game's fourteen tile sets (tanks, UFOs, shots, smoke, explosions), each cut from its strip at
// start-up, and the lookups from an object's kind code to the tile set it is drawn with. Each object
// list has its own lookup, as one code may name different strips in different lists; unknown codes
// give a null tile set.
#include <memory>

class TVOTileset;

extern std::shared_ptr<TVOTileset> gGreenTankTiles;
extern std::shared_ptr<TVOTileset> gHoverTankTiles;
extern std::shared_ptr<TVOTileset> gGreenUfoTiles;
extern std::shared_ptr<TVOTileset> gScoutUfoTiles;
extern std::shared_ptr<TVOTileset> gBoss1UfoTiles;
extern std::shared_ptr<TVOTileset> gTankFireballTiles;
extern std::shared_ptr<TVOTileset> gTankMissileTiles;
extern std::shared_ptr<TVOTileset> gUfoFireballTiles;
extern std::shared_ptr<TVOTileset> gSmoke1Tiles;
extern std::shared_ptr<TVOTileset> gSmoke2Tiles;
extern std::shared_ptr<TVOTileset> gSmoke3Tiles;
extern std::shared_ptr<TVOTileset> gExplosion1Tiles;
extern std::shared_ptr<TVOTileset> gExplosion2Tiles;
extern std::shared_ptr<TVOTileset> gExplosion3Tiles;

// Makes every tile set (the assets must be registered).
void CreateTileSets();
// The same one set at a time (for start-up in slices): how many there are, and making the one at index.
int TileSetCount();
void CreateTileSet(int index);
// Makes the textures of the tile sets every game draws for the current window, so that no shot, burst or
// smoke seen for the first time holds up a frame of play to have its textures made.
void PrepareTileSets();

const std::shared_ptr<TVOTileset>& GetTankTiles(int code);
const std::shared_ptr<TVOTileset>& GetTankWeaponTiles(int code);
const std::shared_ptr<TVOTileset>& GetUfoWeaponTiles(int code);
const std::shared_ptr<TVOTileset>& GetUfoTiles(int code);
const std::shared_ptr<TVOTileset>& GetParticleTiles(int code);
