#pragma once
// For tests (through ResetEngine): drawing returned to its state at program start.

// Closes every window and forgets the drawing state, the title aside.
void ResetGraphicsState();
