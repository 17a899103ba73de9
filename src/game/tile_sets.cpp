/*
 * Lists every tile set in one table. Each row gives the object list it belongs to, the kind code,
 * the global that holds it, the strip file and the tile size. CreateTileSets loads every row into
 * its global. PrepareTileSets prepares only the images of rows marked in_play. The Get*Tiles
 * lookups scan the table for a row with the same list and code. A lookup that finds nothing
 * returns an empty pointer, which callers must test before use.
 */
#include "game/tile_sets.h"

#include <iterator>

#include "engine/render/render.h"
#include "sprite/sprite_kind.h"
#include "sprite/tileset.h"

std::shared_ptr<TVOTileset> gGreenTankTiles;
std::shared_ptr<TVOTileset> gHoverTankTiles;
std::shared_ptr<TVOTileset> gGreenUfoTiles;
std::shared_ptr<TVOTileset> gScoutUfoTiles;
std::shared_ptr<TVOTileset> gBoss1UfoTiles;
std::shared_ptr<TVOTileset> gTankFireballTiles;
std::shared_ptr<TVOTileset> gTankMissileTiles;
std::shared_ptr<TVOTileset> gUfoFireballTiles;
std::shared_ptr<TVOTileset> gSmoke1Tiles;
std::shared_ptr<TVOTileset> gSmoke2Tiles;
std::shared_ptr<TVOTileset> gSmoke3Tiles;
std::shared_ptr<TVOTileset> gExplosion1Tiles;
std::shared_ptr<TVOTileset> gExplosion2Tiles;
std::shared_ptr<TVOTileset> gExplosion3Tiles;

namespace {

// The object list whose lookup finds a tile set.
enum class TileList { kTank, kTankWeapon, kUfoWeapon, kUfo, kParticle };

struct TileSetRow {
  TileList list;
  int code;
  // Points at one of the globals above, so loading a row fills the global that the game reads.
  std::shared_ptr<TVOTileset>* tiles;
  const char* strip;
  int tile_width, tile_height;
  bool in_play;  // drawn in every game (the others only by kinds a round may never spawn)
};

// CreateTileSet takes an index into this array, so the row order fixes what each index loads. If
// two rows shared a list and a code, Lookup would return the first.
constexpr TileSetRow kTileSets[] = {
    {TileList::kTank, kKindTank, &gGreenTankTiles, "greentank.png", 64, 64, true},
    {TileList::kTank, kKindHoverTank, &gHoverTankTiles, "hovertank.png", 64, 64, false},
    {TileList::kUfo, kKindGreenUfo, &gGreenUfoTiles, "greenufo.png", 64, 64, false},
    {TileList::kUfo, kKindScoutUfo, &gScoutUfoTiles, "scoutufo.png", 64, 64, true},
    {TileList::kUfo, kKindBoss1Ufo, &gBoss1UfoTiles, "boss1ufo.png", 96, 96, false},
    {TileList::kTankWeapon, kKindTankFireball, &gTankFireballTiles, "tank_fireball.png", 32, 32, false},
    {TileList::kTankWeapon, kKindTankMissile, &gTankMissileTiles, "tank_missile.png", 16, 32, true},
    {TileList::kUfoWeapon, kKindUfoFireball, &gUfoFireballTiles, "ufo_fireball.png", 32, 32, true},
    {TileList::kParticle, kKindSmoke1, &gSmoke1Tiles, "smokey_1.png", 64, 64, true},
    {TileList::kParticle, kKindSmoke2, &gSmoke2Tiles, "smokey_2.png", 64, 64, true},
    {TileList::kParticle, kKindSmoke3, &gSmoke3Tiles, "smokey_3.png", 64, 64, true},
    {TileList::kParticle, kKindExplosion1, &gExplosion1Tiles, "explode_1.png", 64, 64, true},
    {TileList::kParticle, kKindExplosion2, &gExplosion2Tiles, "explode_2.png", 64, 64, true},
    {TileList::kParticle, kKindExplosion3, &gExplosion3Tiles, "explode_3.png", 64, 64, true},
};

// Lookup returns a reference, so the "not found" answer must be an object that lives on. Callers
// receive an empty pointer.
const std::shared_ptr<TVOTileset> kNoTiles;

// The reference is to the global itself, so a later CreateTileSet that replaces the set is seen
// through a reference taken earlier.
const std::shared_ptr<TVOTileset>& Lookup(TileList list, int code) {
  for (const TileSetRow& row : kTileSets) {
    if (row.list == list && row.code == code) return *row.tiles;
  }
  return kNoTiles;
}

}  // namespace

void CreateTileSets() {
  // This loads every row, not only the ones marked in_play.
  for (int i = 0; i < TileSetCount(); ++i) CreateTileSet(i);
}

int TileSetCount() {
  return static_cast<int>(std::size(kTileSets));
}

void CreateTileSet(int index) {
  // An index out of range is ignored.
  if (index < 0 || index >= TileSetCount()) return;
  const TileSetRow& row = kTileSets[index];
  *row.tiles =
      TVOTileset::Create(std::string("incbin::../Images/") + row.strip, row.tile_width, row.tile_height);
}

void PrepareTileSets() {
  for (const TileSetRow& row : kTileSets) {
    // Rows whose global is still empty, because they were never created, are skipped. So this has
    // an effect only after CreateTileSets.
    if (row.in_play && *row.tiles) PrepareImage((*row.tiles)->image);
  }
}

// A code with no row in the given list gets kNoTiles. For example, GetTankTiles(kKindScoutUfo)
// returns it, because that code exists only in the kUfo rows.
const std::shared_ptr<TVOTileset>& GetTankTiles(int code) {
  return Lookup(TileList::kTank, code);
}

const std::shared_ptr<TVOTileset>& GetTankWeaponTiles(int code) {
  return Lookup(TileList::kTankWeapon, code);
}

const std::shared_ptr<TVOTileset>& GetUfoWeaponTiles(int code) {
  return Lookup(TileList::kUfoWeapon, code);
}

const std::shared_ptr<TVOTileset>& GetUfoTiles(int code) {
  return Lookup(TileList::kUfo, code);
}

const std::shared_ptr<TVOTileset>& GetParticleTiles(int code) {
  return Lookup(TileList::kParticle, code);
}
