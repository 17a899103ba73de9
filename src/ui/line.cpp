/*
 * Turns marked-up text into letter objects and then scrolls them, one Draw call per frame. While
 * LetterPosition is behind the text length, LayOut reads every position through ReadAt (colour
 * tags, marks, letters) and MovePen. After that, Scroll draws the letters. A looping line waits
 * out loopwait and then rewinds the pen, so the text is laid out again.
 */
#include "ui/line.h"

#include <algorithm>

#include "engine/render/render.h"
#include "ui/glyphs.h"
#include "ui/text_number.h"

namespace {

bool StartsWith(const std::string& text, size_t at, const std::string& tag) {
  // An empty tag never matches, so an empty delimiter turns its markup off.
  return !tag.empty() && text.compare(at, tag.size(), tag) == 0;
}

}  // namespace

void TLine::Draw(const std::string& text, const ImageRef& font, const ImageRef& /*frameImage*/,
                 const ImageRef& /*wireImage*/, int restart, float alphaOverride, int useAlphaOverride) {
  float sx = 1, sy = 1;
  GetScale(&sx, &sy);

  if (restart == 1) {
    Clear();
    ResetPen();
    loopwait = loopwaitdefault;
    scrollcomplete = 0;
  }

  // Layout finishes in this one call and draws nothing; scrolling starts on the next frame.
  if (LetterPosition < static_cast<int>(text.size())) {
    LayOut(text, sx, sy);
    return;
  }

  // loopwait rises by loopspeed each frame. With the defaults 10 and -1, it reaches 0 on the tenth
  // frame and the pen rewinds.
  if (scrollcomplete == 1 && Loop == 1) {
    loopwait += loopspeed;
    if (loopwait > 0) return;
    scrollcomplete = 0;
    loopwait = loopwaitdefault;
    ResetPen();
    return;
  }

  if (scrollcomplete == 0) Scroll(font, alphaOverride, useAlphaOverride);
}

void TLine::ResetPen() {
  spaceposition = -1;
  LetterPosition = 0;
  x = xoriginal;
  y = yoriginal;
}

void TLine::LayOut(const std::string& text, float sx, float sy) {
  const int length = static_cast<int>(text.size());
  while (LetterPosition < length) {
    int p = LetterPosition;
    // At position 0 the current pen and loop wait become the origins that ResetPen and the loop
    // restore.
    if (p == 0) {
      spaceposition = SpaceFrom(text, 0);
      xoriginal = x;
      yoriginal = y;
      loopwaitdefault = loopwait;
    }
    const Mark mark = ReadAt(text, p);
    if (mark == Mark::kCentre) {
      p += 2;
      const std::string rest = GetCenterTextString(text, p + 1);
      // With xoriginal 10, xmax 790, charwidth 24, scale 1 and 8 letters: x = 10 + (780 - 192) / 2
      // = 304.
      x = xoriginal + (xmax - xoriginal - charwidth * sx * static_cast<double>(rest.size())) / 2;
    } else {
      p += mark == Mark::kLineEnd ? 2 : 1;
      MovePen(text, p, mark == Mark::kLineEnd, sx, sy);
    }
    LetterPosition = p;
  }
}

TLine::Mark TLine::ReadAt(const std::string& text, int& p) {
  const int length = static_cast<int>(text.size());
  const int code = static_cast<unsigned char>(text[p]);
  // Such codes make no letter, but the caller still advances the pen by one place.
  if (code < kFirstGlyph || code > kLastLayoutCode) return Mark::kNone;
  if (spaceposition == -1) spaceposition = SpaceFrom(text, 0);
  if (p + 3 < length && StartsWith(text, p, colordelim)) {
    // A tag without its ")" takes the rest of the text as its colour.
    const size_t open = static_cast<size_t>(p) + colordelim.size() + 1;
    // open skips the tag and its "(".
    const size_t close = text.find(')', open);
    const size_t end = close == std::string::npos ? text.size() : close;
    SetRGBColor(open < end ? text.substr(open, end - open) : std::string());
    p = static_cast<int>(end) + 1;
  }
  Mark mark = Mark::kNone;
  // Both marks are two characters long, so one more character must follow p.
  if (p + 1 < length) {
    if (StartsWith(text, p, centerdelim)) {
      mark = Mark::kCentre;
    } else if (StartsWith(text, p, newlinedelim)) {
      mark = Mark::kLineEnd;
    }
  }
  // Only characters the font has make a letter; anything else after a colour tag (or a "{") just
  // takes a letter's width.
  const int at = p < length ? static_cast<unsigned char>(text[p]) : 0;
  if (mark == Mark::kNone && at >= kFirstGlyph && at <= kLastGlyph) {
    auto letter =
        TLetter::CreateLetter(at - kFirstGlyph, x, y, xspeed, yspeed, xmin, xmax, ymin, ymax, 0, fadespeed,
                              fadexbuffer, fadeybuffer, scalespeed, startscale, endscale);
    letter->SetRGB(mRed, mGreen, mBlue);
    letter->SetList(this);
    AddLast(letter);
  }
  return mark;
}

void TLine::MovePen(const std::string& text, int p, bool line_end, float sx, float sy) {
  // Style 0 breaks lines at "/n", style 1 at the tracked space; any other style leaves the pen alone.
  if (style != 0 && style != 1) return;
  // p is 1-based past the character just read. A space at index 5 gives spaceposition 6, which
  // equals p once that space is read.
  const bool breaks = style == 0 ? line_end : p == spaceposition;
  if (!breaks) {
    x += charwidth * sx;
    return;
  }
  // The next space is searched from p, clamped to the text length.
  spaceposition = SpaceFrom(text, static_cast<size_t>(std::min(p, static_cast<int>(text.size()))));
  y += charheight * sy;
  x = xoriginal;
  ++linenumber;
}

void TLine::Scroll(const ImageRef& font, float alphaOverride, int useAlphaOverride) {
  SetBlend(3);
  int counted = 0;
  ForEach([&](const std::shared_ptr<TLetter>& letter) {
    // An alphaOverride of -9.99 or below means no override.
    if (pause == 0 && useAlphaOverride == 1 && alphaOverride > -9.99f) letter->alpha = alphaOverride;
    letter->DrawScroll(font, pause);
    ++counted;
  });
  if (counted == 0) scrollcomplete = 1;
  SetBlend(1);
}

std::string TLine::GetCenterTextString(const std::string& text, int start) const {
  // start is 1-based; 0 or below reads from the beginning.
  const size_t from = start > 0 ? static_cast<size_t>(start - 1) : 0;
  if (from >= text.size()) return std::string();
  const size_t end = text.find(newlinedelim, from);
  return end == std::string::npos ? text.substr(from) : text.substr(from, end - from);
}

void TLine::SetRGBColor(const std::string& spec) {
  int values[3] = {0, 0, 0};
  size_t start = 0;
  // Missing fields stay 0 and anything past a third field is ignored: "255,128" gives 255, 128, 0.
  for (int i = 0; i < 3; ++i) {
    const size_t comma = spec.find(',', start);
    const std::string field =
        spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    values[i] = TextToInt(field);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  mRed = values[0];
  mGreen = values[1];
  mBlue = values[2];
}
