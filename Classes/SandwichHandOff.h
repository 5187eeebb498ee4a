// The finished sandwich, passed from the decoration screen to the eat screen
// in memory: each picture ("plattery.png", "plattery_h.png") as a texture
// upright like a loaded one, with what the eat screen must know of it (its
// visible pixels and their box). Its file in the storage directory is
// written on the storage worker, so the next button never waits for an
// encoder or the disk.
//
// - start() drops the last hand-off; add() names a picture and how to draw
//   it (the sandwich drawn upright into a canvas: RenderTexture::
//   drawNodeUpright; null when no canvas can be made: that picture fails).
// - step() runs on the main thread and does one piece of work a frame (more
//   calls in that frame do nothing): it draws the next picture, or reads
//   back one drawn kFramesToDraw frames before (the GPU draws it in the
//   meantime), whose measuring, encoding and writing go to the worker.
// - done() once every picture is measured and its file written or failed;
//   pictured() when every picture is measured and in memory, written or not;
//   written() when every file is on the disk. A failed file is removed (an
//   older sandwich is never left in its place) and logged.
// - picture() gives a measured picture of the current hand-off, also while
//   its file is still being written; null otherwise.
// - generation() names the current hand-off; dropIfCurrent() lets go of its
//   pictures, unless a newer hand-off has started since (the eat screen, as
//   it leaves, never takes a newer sandwich with it).
// Main thread only; clear() drops everything (before the GL context goes).
#pragma once
#include <functional>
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

  using Draw = std::function<engine::RenderTexture*()>;
  static constexpr unsigned kFramesToDraw = 3;

  static SandwichHandOff* getInstance();

  void start();
  void add(const std::string& name, Draw draw);
  void step();
  bool readBack() const;  // every canvas read back (main-thread work over)
  bool done() const;
  bool pictured() const;
  bool written() const;
  const Picture* picture(const std::string& name) const;
  unsigned generation() const { return m_iGeneration; }
  void dropIfCurrent(unsigned generation);
  void clear();

 private:
  SandwichHandOff() = default;
  struct Entry {
    std::string name;
    Draw draw;                                     // until drawn
    engine::RefPtr<engine::RenderTexture> canvas;  // until read back
    Picture picture;
    bool measured = false, posted = false, finished = false, written = false;
    unsigned drawnFrame = 0;
  };
  void drawNow(Entry& entry);
  void post(Entry& entry);

  std::vector<Entry> m_vEntries;
  unsigned m_iGeneration = 0;  // finishing steps of an older hand-off are ignored
  unsigned m_iWorkFrame = 0;   // the frame of the last piece of work, plus one
};
