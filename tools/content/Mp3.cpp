/*
 * Encodes a whole sample buffer in memory, then writes it to disk in one go. The order matters:
 * settings, encode, flush, tag, close, since the tag describes the finished stream and needs the
 * encoder still open.
 */
#include "Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace content {

bool writeMp3(const std::string& path, const Buffer& samples, int kbps) {
  lame_global_flags* gf = lame_init();
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 2);
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    std::fprintf(stderr, "content: lame rejected the settings for %s\n", path.c_str());
    return false;
  }
  std::vector<float> clipped(samples.size());
  // Limits samples to LAME's full scale of -1 to 1 in a copy, leaving the caller's buffer
  // unchanged.
  std::transform(samples.begin(), samples.end(), clipped.begin(),
                 [](float x) { return std::max(-1.0f, std::min(1.0f, x)); });
  // LAME's worst case is 1.25 bytes per sample plus 7200; the rest leaves room for the flush,
  // which appends after the first n bytes.
  std::vector<unsigned char> mp3(clipped.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer_ieee_float(gf, clipped.data(), clipped.data(), int(clipped.size()),
                                        mp3.data(), int(mp3.size()));
  // A negative n is an error code, so it must not be used as an offset.
  int m = n >= 0 ? lame_encode_flush(gf, mp3.data() + n, int(mp3.size()) - n) : -1;
  if (n < 0 || m < 0) {
    lame_close(gf);
    std::fprintf(stderr, "content: encoding %s failed\n", path.c_str());
    return false;
  }
  mp3.resize(size_t(n + m));
  // The first frame was written as a placeholder for the tag; fill it in now.
  unsigned char tag[2880];
  size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= mp3.size()) std::memcpy(mp3.data(), tag, tagSize);
  lame_close(gf);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(mp3.data(), 1, mp3.size(), f) == mp3.size();
  // Closing comes first so the file is released even after a short write, and buffered data that
  // fails to reach disk counts as failure.
  return (std::fclose(f) == 0) && ok;
}

}  // namespace content
