#pragma once
// Feeding streamed music: every playing StreamCursor's buffer is kept topped up ahead of the mixer, so
// the output only copies decoded frames. The platform declares which of two ways: a decoder thread of
// its own, or a slice for each playing stream between two frames on the game's thread.
#include <memory>

#include "engine/platform/seam.h"

class StreamCursor;

// Hands a new play over to be fed the given way (the decoder thread starts on first use, the
// between-frames work is added on first use). A stream is let go once nothing else holds it.
void FeedStream(std::shared_ptr<StreamCursor> cursor, MusicFeeding how);
