// Puts a recording sound system behind the audio engine for one test and
// takes it away again, so the test can ask what was played.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"

class RecordingAudio {
 public:
  RecordingAudio() {
    auto backend = std::make_unique<engine::RecordingBackend>();
    backend_ = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    backend_->clear();
  }
  ~RecordingAudio() { engine::AudioEngine::getInstance()->setBackend(nullptr); }
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  engine::RecordingBackend& backend() { return *backend_; }
  std::vector<std::string> calls() const { return backend_->callStrings(); }
  void clear() { backend_->clear(); }

  // Calls of one kind ("playEffect", "playMusic", ...), as text.
  std::vector<std::string> callsNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : backend_->calls())
      if (c.name == name) out.push_back(c.toString());
    return out;
  }
  // How many effects were started whose file name ends with `file`.
  int effectsPlayed(const std::string& file) const {
    int n = 0;
    for (const engine::AudioCall& c : backend_->calls())
      if (c.name == "playEffect" && endsWith(c.args[0], "/" + file)) ++n;
    return n;
  }

  static bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin());
  }

 private:
  engine::RecordingBackend* backend_ = nullptr;
};
