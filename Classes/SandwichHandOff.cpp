/*
 * Takes each queued picture through three stages: drawn into a canvas, read back some frames
 * later, then measured, encoded and written on the storage worker. step() drives the first two on
 * the main thread. The worker touches no entry; it fills a shared Outcome, which a finishing step
 * copies into the entry. Clearing the entries raises the generation counter, so a result that
 * arrives after that no longer matches and is dropped.
 */
#include "SandwichHandOff.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "FavoriteStorageWorker.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Image.h"
#include "utils/FileUtility.h"

namespace {

// What the worker made of one picture; read on the main thread.
struct Outcome {
  MyScribbleTouchNode::PictureFacts facts;
  bool written = false;
  std::string problem;  // a log line
};

unsigned currentFrame() { return engine::Director::getInstance()->getTotalFrames(); }

}  // namespace

SandwichHandOff* SandwichHandOff::getInstance() {
  static SandwichHandOff instance;
  return &instance;
}

void SandwichHandOff::start() { clear(); }

void SandwichHandOff::clear() {
  m_vEntries.clear();
  ++m_iGeneration;
}

void SandwichHandOff::dropIfCurrent(unsigned generation) {
  if (generation == m_iGeneration) clear();
}

void SandwichHandOff::add(const std::string& name, Draw draw) {
  Entry entry;
  entry.name = name;
  entry.draw = std::move(draw);
  m_vEntries.push_back(std::move(entry));
}

void SandwichHandOff::step() {
  const unsigned frame = currentFrame();
  // The frame is stored plus one so that 0 can mean "no work yet": in frame 0 the test is 0 == 1
  // and the first piece still runs.
  if (m_iWorkFrame == frame + 1) return;  // this frame's piece is done
  for (Entry& entry : m_vEntries) {
    if (entry.draw) {
      m_iWorkFrame = frame + 1;
      drawNow(entry);
      return;
    }
  }
  for (Entry& entry : m_vEntries) {
    if (entry.posted) continue;
    // A canvas drawn in frame 10 is read back from frame 13 on. Returning here, not trying the
    // next entry, keeps the pictures in the order they were added.
    if (frame < entry.drawnFrame + kFramesToDraw) return;
    m_iWorkFrame = frame + 1;
    post(entry);
    return;
  }
}

void SandwichHandOff::drawNow(Entry& entry) {
  Draw draw = std::move(entry.draw);
  // A moved-from std::function may still test true, and step() would then draw this entry again.
  entry.draw = nullptr;
  entry.canvas.reset(draw());
  entry.drawnFrame = currentFrame();
  if (entry.canvas) {
    entry.picture.texture.reset(entry.canvas->getTexture());
    return;
  }
  // Nothing to eat from: the file goes too, so no older sandwich stands in.
  entry.posted = entry.finished = true;
  const std::string path = FileUtility::getStoragePath() + entry.name;
  FileUtility::removeFile(path);
  engine::log("SandwichHandOff: could not write %s: no canvas to draw it in", path.c_str());
}

void SandwichHandOff::post(Entry& entry) {
  entry.posted = true;
  auto image = std::make_shared<engine::Image>();
  const bool read = entry.canvas->readUprightInto(*image);
  entry.canvas.reset();
  const std::string path = FileUtility::getStoragePath() + entry.name;
  auto outcome = std::make_shared<Outcome>();
  const unsigned generation = m_iGeneration;
  const std::string name = entry.name;
  FavoriteStorageWorker::getInstance()->post(
      [image, read, path, outcome] {
        // Measured before the encoding, so a picture whose write fails still has its facts and can
        // be shown.
        if (read) outcome->facts = MyScribbleTouchNode::PictureFacts::of(*image);
        std::string bytes;
        if (!read || !image->encode(path, bytes, false)) {
          outcome->problem = "cannot read or encode the picture";
        } else if (FileUtility::writeFileDurably(path, bytes)) {
          outcome->written = true;
          return;
        } else {
          // errno is read before removeFile() below, which may overwrite it.
          outcome->problem = std::strerror(errno);
        }
        FileUtility::removeFile(path);
      },
      [this, generation, name, path, read, outcome] {
        if (generation != m_iGeneration) return;
        // The entry is found again by name, not by a captured reference: add() may have moved the
        // entries in memory meanwhile.
        for (Entry& e : m_vEntries) {
          if (e.name != name) continue;
          e.finished = true;
          e.measured = read;
          e.written = outcome->written;
          e.picture.facts = outcome->facts;
        }
        if (!outcome->written)
          engine::log("SandwichHandOff: could not write %s: %s", path.c_str(),
                      outcome->problem.c_str());
      });
}

bool SandwichHandOff::readBack() const {
  for (const Entry& e : m_vEntries)
    if (e.draw || !e.posted) return false;
  return true;
}

bool SandwichHandOff::done() const {
  for (const Entry& e : m_vEntries)
    if (!e.finished) return false;
  return true;
}

bool SandwichHandOff::pictured() const {
  // done() is true for an empty hand-off, so emptiness has to be ruled out separately here and in
  // written().
  if (m_vEntries.empty() || !done()) return false;
  for (const Entry& e : m_vEntries)
    if (!e.measured || !e.picture.texture) return false;
  return true;
}

bool SandwichHandOff::written() const {
  if (m_vEntries.empty() || !done()) return false;
  for (const Entry& e : m_vEntries)
    if (!e.written) return false;
  return true;
}

const SandwichHandOff::Picture* SandwichHandOff::picture(const std::string& name) const {
  for (const Entry& e : m_vEntries)
    if (e.name == name && e.measured && e.picture.texture) return &e.picture;
  return nullptr;
}
