/*
 * Maps SDL key symbols and mouse buttons to the game's codes. Anything without a code maps to 0,
 * which the event reader drops. Keys are looked up by symbol first, so the layout's meaning wins
 * over the key's physical place.
 */
#include "engine/platform/sdl/sdl_keymap.h"

#include <SDL.h>

namespace {
// Symbols in runs that map onto runs of codes: letters, digits, function keys, the keypad's digits.
struct SymbolRun {
  SDL_Keycode first, last;
  // Each later symbol in the run adds one: SDLK_F3 gives 112 + 2 = 114.
  int code;  // the code of `first`
};
constexpr SymbolRun kSymbolRuns[] = {
    {SDLK_a, SDLK_z, 'A'},     {SDLK_0, SDLK_9, '0'},      {SDLK_F1, SDLK_F12, 112},
    {SDLK_F13, SDLK_F24, 124}, {SDLK_KP_1, SDLK_KP_9, 97},
};

// Every other key the game can see, by symbol.
struct SymbolCode {
  SDL_Keycode symbol;
  int code;
};
// Several symbols may share a code: both Return keys and keypad Enter give 13. Keypad 0 stands
// here because SDL places it after keypad 9, outside the run from keypad 1.
constexpr SymbolCode kSymbolCodes[] = {
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},
    {SDLK_RETURN2, 13},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_KP_0, 96},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_LSHIFT, 160},
    {SDLK_RSHIFT, 161},
    {SDLK_LCTRL, 162},
    {SDLK_RCTRL, 163},
    {SDLK_LALT, 164},
    {SDLK_RALT, 165},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// The runs are tried before the table, and the first match wins.
int FromSymbol(SDL_Keycode sym) {
  for (const SymbolRun& run : kSymbolRuns) {
    if (sym >= run.first && sym <= run.last) return run.code + (sym - run.first);
  }
  for (const SymbolCode& entry : kSymbolCodes) {
    if (entry.symbol == sym) return entry.code;
  }
  return 0;
}

// Scancodes name physical keys, so a letter or digit still gets a code when the layout's symbol is
// in neither table. Scancode 0 comes after 9, so it is checked on its own.
int FromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}
}  // namespace

int VirtualKeyFromSdl(int32_t sym, int scancode) {
  const int key = FromSymbol(sym);
  return key != 0 ? key : FromScancode(scancode);
}

// The codes 1 to 3 are the button indices of InputState.
int GameButtonFromSdl(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}
