// The embedded-file registry, URL splitting and memory streams.
#include <gtest/gtest.h>

#include "engine/media/embedded.h"
#include "engine/media/embedded_testing.h"
#include "engine/media/stream.h"

namespace {

// Different contents and sizes, so a lookup shows which registration won.
const uint8_t kFirst[] = {1, 2, 3};
const uint8_t kSecond[] = {9, 9};

TEST(MediaRegistry, SecondRegistrationOfANameKeepsTheFirst) {
  ClearEmbeddedRegistry();
  // A new name returns 1; a name already present returns 0 and keeps its first bytes.
  EXPECT_EQ(RegisterEmbedded("../Images/font.png", kFirst, sizeof kFirst), 1);
  EXPECT_EQ(RegisterEmbedded("../Images/font.png", kSecond, sizeof kSecond), 0);
  const uint8_t* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(IncbinLookup("../Images/font.png", &data, &size));
  EXPECT_EQ(data, kFirst);
  EXPECT_EQ(size, sizeof kFirst);
  auto stream = OpenStream("incbin::../Images/font.png");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Size(), sizeof kFirst);

  // A failed lookup also resets both outputs to null and zero.
  EXPECT_FALSE(IncbinLookup("missing", &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(MediaRegistry, ProtocolIgnoresCaseButNamesDoNot) {
  ClearEmbeddedRegistry();
  RegisterEmbedded("../Images/font.png", kFirst, sizeof kFirst);
  EXPECT_TRUE(OpenStream("INCBIN::../Images/font.png"));
  EXPECT_TRUE(OpenStream("InCbIn::../Images/font.png"));
  EXPECT_FALSE(OpenStream("incbin::../images/font.png"));
  EXPECT_FALSE(OpenStream("incbin::../Images/FONT.png"));
  // Plain paths and other protocols read nothing: the program has no files.
  EXPECT_FALSE(OpenStream("../Images/font.png"));
  EXPECT_FALSE(OpenStream("http::../Images/font.png"));

  // The protocol comes back lowercased, and everything after the first separator stays in the
  // path.
  const SplitUrlResult split = SplitUrl("IncBin::a::b");
  EXPECT_TRUE(split.has_protocol);
  EXPECT_EQ(split.protocol, "incbin");
  EXPECT_EQ(split.path, "a::b");  // only the first "::" separates
  EXPECT_FALSE(SplitUrl("no-protocol").has_protocol);
}

TEST(MediaStream, ReadsInPlaceAndFailsStickilyWhenDataRunsOut) {
  ClearEmbeddedRegistry();
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  RegisterEmbedded("blob", bytes, sizeof bytes);
  auto stream = OpenStream("incbin::blob");
  ASSERT_TRUE(stream);
  // Little-endian: bytes 01 02 03 04 read as 0x04030201, then 05 06 as 0x0605.
  EXPECT_EQ(stream->ReadU32LE(), 0x04030201u);
  EXPECT_EQ(stream->ReadU16LE(), 0x0605u);
  EXPECT_FALSE(stream->Failed());
  // A typed read short of bytes returns 0 and sets a failure flag that stays set until
  // ClearFailure.
  EXPECT_EQ(stream->ReadU16LE(), 0u);  // one byte left
  EXPECT_TRUE(stream->Failed());
  EXPECT_TRUE(stream->Eof());
  stream->ClearFailure();

  // With 7 bytes, the position stops at 7.
  stream->Seek(100);  // clamped
  EXPECT_EQ(stream->Pos(), sizeof bytes);
  stream->Seek(2);
  uint8_t out[8] = {};
  // From position 2 only 5 of the 8 asked-for bytes remain, and out[0] gets the byte at index 2.
  EXPECT_EQ(stream->Read(out, 8), 5u);
  EXPECT_EQ(out[0], 3);
  EXPECT_FALSE(stream->Failed());  // a plain read just returns less

  stream->Seek(5);
  // From 5, skipping 2 lands exactly on the end; one byte more fails and sets the flag.
  EXPECT_TRUE(stream->Skip(2));
  EXPECT_FALSE(stream->Skip(1));
  EXPECT_TRUE(stream->Failed());
  stream->ClearFailure();
  stream->Seek(0);
  EXPECT_FALSE(stream->Skip(static_cast<size_t>(-1)));  // no wrap-around of the position
  // The huge skip fails but still leaves the position at the end rather than where it was.
  EXPECT_EQ(stream->Pos(), sizeof bytes);
}

}  // namespace
