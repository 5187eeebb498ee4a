// The finished sandwich, passed from the decoration screen to the eat screen
// in memory: each picture ("plattery.png", "plattery_h.png") as a texture
// upright like a loaded one, with what the eat screen must know of it (its
// visible pixels and their box). Its file in the storage directory is
// written on the storage worker, so the next button never waits for an
// encoder or the disk.
//
// - start() drops the last hand-off; add() takes a canvas the sandwich was
//   just drawn into (RenderTexture::drawNodeUpright), or null when none
//   could be made (that picture has failed).
// - step() runs once a frame on the main thread and reads back one canvas,
//   at the earliest in the frame after it was drawn (the GPU draws it in
//   the meantime); the worker measures, encodes and writes it.
// - done() once every picture is measured and its file written or failed;
//   written() when every file is on the disk. A failed file is removed (an
//   older sandwich is never left in its place) and logged.
// - picture() gives a measured picture of the current hand-off, also while
//   its file is still being written; null otherwise.
// Main thread only; clear() drops everything (before the GL context goes).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "utils/Scribble/ScribbleNode.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

class SandwichHandOff {
 public:
  struct Picture {
    engine::RefPtr<engine::Texture2D> texture;
    MyScribbleTouchNode::PictureFacts facts;
  };

  static SandwichHandOff* getInstance();

  void start();
  void add(const std::string& name, engine::RenderTexture* canvas);
  void step();
  bool readBack() const;  // every canvas read back (main-thread work over)
  bool done() const;
  bool written() const;
  const Picture* picture(const std::string& name) const;
  void clear();

 private:
  SandwichHandOff() = default;
  struct Entry {
    std::string name;
    engine::RefPtr<engine::RenderTexture> canvas;  // until read back
    Picture picture;
    bool measured = false, posted = false, finished = false, written = false;
    unsigned addedFrame = 0;
  };
  void post(Entry& entry);

  std::vector<Entry> m_vEntries;
  unsigned m_iGeneration = 0;  // finishing steps of an older hand-off are ignored
};
