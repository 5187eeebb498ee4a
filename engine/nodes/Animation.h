// A list of sprite frames with one delay per frame.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Holds the frames and timing of a frame animation as plain data; nothing here advances time or
// draws, so whatever plays it must read these values and act on them.
class SpriteFrame;

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);
  void addSpriteFrame(SpriteFrame* frame);
  bool addSpriteFrameWithFile(const std::string& filename);  // false when unreadable
  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
  void setDelayPerUnit(float d) { delay_ = d; }
  float getDelayPerUnit() const { return delay_; }
  void setLoops(unsigned n) { loops_ = n; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool v) { restore_ = v; }
  bool getRestoreOriginalFrame() const { return restore_; }
  // Five frames at a delay of 0.1 give 0.5; loops_ is not counted.
  float getDuration() const { return delay_ * frames_.size(); }  // one loop

 private:
  ~Animation() override;
  std::vector<SpriteFrame*> frames_;
  // create() leaves this at 0, so getDuration stays 0 until a delay is set.
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace engine
