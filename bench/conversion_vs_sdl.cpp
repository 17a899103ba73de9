// How far the engine's sample conversion lies from SDL's own converter (SDL_AudioCVT, with its
// band-limited resampler) for sound files, at 44100 and 48000 Hz: the largest difference of one sample,
// the RMS of the difference relative to the RMS of the signal, and per octave band how the level of the
// engine's output compares with SDL's. Usage: conversion_vs_sdl FILE.wav|FILE.ogg ...
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "engine/audio/sample_convert.h"
#include "engine/media/decoders.h"

namespace {

SDL_AudioFormat SdlFormat(int format) {
  switch (format) {
    case kMono8:
    case kStereo8:
      return AUDIO_U8;
    case kMono16BE:
    case kStereo16BE:
      return AUDIO_S16MSB;
    default:
      return AUDIO_S16LSB;
  }
}

// The sample through SDL_AudioCVT in one piece, cut or held to the engine's frame count so the two line up.
bool ConvertWithSdl(const TAudioSample& sample, int rate, std::vector<int16_t>* out) {
  const int64_t bytes = static_cast<int64_t>(sample.length) * SampleFormatBytesPerFrame(sample.format);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, SdlFormat(sample.format),
                        static_cast<Uint8>(SampleFormatChannels(sample.format)), sample.hertz, AUDIO_S16SYS,
                        2, rate) < 0) {
    return false;
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(bytes * cvt.len_mult));
  std::memcpy(buffer.data(), sample.samples.data(), static_cast<size_t>(bytes));
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const int64_t produced = (cvt.needed ? cvt.len_cvt : cvt.len) / 4;
  const int64_t expected = ConvertedFrameCount(sample.length, sample.hertz, rate);
  out->assign(static_cast<size_t>(expected) * 2, 0);
  const int64_t copy = std::min(produced, expected);
  std::memcpy(out->data(), buffer.data(), static_cast<size_t>(copy) * 4);
  for (int64_t i = copy; i < expected && copy > 0; ++i) {
    (*out)[i * 2] = (*out)[(copy - 1) * 2];
    (*out)[i * 2 + 1] = (*out)[(copy - 1) * 2 + 1];
  }
  return true;
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power of the left channel in the octave bands below 1 kHz, 1-2, 2-4, 4-8, 8-16 kHz and above;
// Hann-windowed blocks of 4096 frames, half overlapping, the last one zero-padded.
std::vector<double> OctavePower(const std::vector<int16_t>& stereo, int rate) {
  constexpr size_t kBlock = 4096;
  const size_t frames = stereo.size() / 2;
  std::vector<double> bands(6, 0.0);
  for (size_t start = 0; start < frames; start += kBlock / 2) {
    std::vector<std::complex<double>> block(kBlock);
    for (size_t i = 0; i < kBlock && start + i < frames; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kBlock);
      block[i] = stereo[(start + i) * 2] * hann;
    }
    Fft(block);
    for (size_t k = 1; k <= kBlock / 2; ++k) {
      const double hz = static_cast<double>(k) * rate / kBlock;
      const int band = hz < 1000 ? 0 : std::min(5, 1 + static_cast<int>(std::log2(hz / 1000)));
      bands[static_cast<size_t>(band)] += std::norm(block[k]);
    }
  }
  return bands;
}

void Compare(const char* name, const TAudioSample& sample, int rate) {
  std::vector<int16_t> engine, sdl;
  if (!ConvertSampleToStereo16(sample, rate, &engine) || !ConvertWithSdl(sample, rate, &sdl)) {
    std::printf("%-24s %5d  conversion failed\n", name, rate);
    return;
  }
  int max_diff = 0;
  double signal = 0, diff = 0;
  for (size_t i = 0; i < engine.size(); ++i) {
    const int d = engine[i] - sdl[i];
    max_diff = std::max(max_diff, std::abs(d));
    signal += static_cast<double>(sdl[i]) * sdl[i];
    diff += static_cast<double>(d) * d;
  }
  std::printf("%-24s %5d %6d %8.5f %7.1f dB |", name, rate, max_diff, std::sqrt(diff / signal),
              diff > 0 ? 10 * std::log10(diff / signal) : -INFINITY);
  // Each band's level in the engine's output against SDL's, and (after the slash) how much of the
  // whole signal that band holds.
  const std::vector<double> e = OctavePower(engine, rate), s = OctavePower(sdl, rate);
  double whole = 0;
  for (double p : s) whole += p;
  for (size_t b = 0; b < e.size(); ++b) {
    std::printf(" %+5.1f/%4.0f", s[b] > 0 && e[b] > 0 ? 10 * std::log10(e[b] / s[b]) : 0.0,
                s[b] > 0 ? 10 * std::log10(s[b] / whole) : -99.0);
  }
  std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
  std::printf("%-24s %5s %6s %-19s | engine vs SDL level / share of the signal, dB, per band (kHz):\n",
              "file", "rate", "max", "RMS diff/RMS sig");
  std::printf("%60s %10s %10s %10s %10s %10s %10s\n", "", "<1", "1-2", "2-4", "4-8", "8-16", ">16");
  for (int a = 1; a < argc; ++a) {
    std::ifstream file(argv[a], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    TRamStream stream(bytes.data(), bytes.size());
    const std::shared_ptr<TAudioSample> sample = DecodeAudioChain(stream);
    if (!sample) {
      std::printf("%s does not decode\n", argv[a]);
      continue;
    }
    const char* name = std::strrchr(argv[a], '/') ? std::strrchr(argv[a], '/') + 1 : argv[a];
    for (int rate : {44100, 48000}) Compare(name, *sample, rate);
  }
  return 0;
}
