// Questions about what the recording sound system was asked to play.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"

namespace game_test {

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin());
}

// Calls of one kind ("playEffect", "playMusic", ...), as text.
inline std::vector<std::string> callsNamed(const engine::RecordingBackend& audio,
                                           const std::string& name) {
  std::vector<std::string> out;
  for (const engine::AudioCall& c : audio.calls())
    if (c.name == name) out.push_back(c.toString());
  return out;
}

// How many effects were started from a file of this bare name.
inline int effectsPlayed(const engine::RecordingBackend& audio, const std::string& file) {
  int n = 0;
  for (const engine::AudioCall& c : audio.calls())
    if (c.name == "playEffect" && endsWith(c.args[0], "/" + file)) ++n;
  return n;
}

// How many times a music file of this bare name was started.
inline int musicStarted(const engine::RecordingBackend& audio, const std::string& file) {
  int n = 0;
  for (const engine::AudioCall& c : audio.calls())
    if (c.name == "playMusic" && endsWith(c.args[0], "/" + file)) ++n;
  return n;
}

}  // namespace game_test
