// MP3 encoding through LAME: mono, constant bit rate, with the Info/LAME tag
// that tells decoders the encoder delay and padding, so loops stay gapless.
#pragma once
#include <string>

#include "Synth.h"

namespace content {

bool writeMp3(const std::string& path, const Buffer& samples, int kbps);

}  // namespace content
