#pragma once
// Test hook of the embedded registry: tests register their own files under names the game uses, so they
// start from an empty table.
// Forgets every registration.
void ClearEmbeddedRegistry();
