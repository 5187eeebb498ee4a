#include "Measurements.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "AdapterScreen.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "SandwichHandOff.h"
#include "Table.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/FileUtility.h"
#include "utils/Scribble/ScribbleNode.h"
#include "utils/ToolSprite.h"

using engine::Director;
using engine::Image;
using engine::RefPtr;
using engine::Renderer;
using engine::RenderTexture;
using engine::Vec2;

namespace perf {

namespace {

// Wall milliseconds of f(), the GPU's work included.
template <typename F>
double finishedMs(F&& f) {
  finishGpu();
  double t0 = wallMs();
  f();
  finishGpu();
  return wallMs() - t0;
}

template <typename F>
double plainMs(F&& f) {
  double t0 = wallMs();
  f();
  return wallMs() - t0;
}

// Bites land on the sandwich (layout units), each on a fresh spot.
Vec2 biteSpot(int i) { return Vec2(float(220 + (i * 67) % 200), float(400 + (i * 43) % 180)); }

std::vector<std::string> favouritePictures() {
  std::vector<std::string> pictures, thumbnails;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbnails, "plattery");
  return pictures;
}

Vec2 layoutCentre(engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
}

template <typename T>
T* findFirst(engine::Node* root) {
  if (!root) return nullptr;
  if (T* t = dynamic_cast<T*>(root)) return t;
  for (engine::Node* child : root->getChildren())
    if (T* t = findFirst<T>(child)) return t;
  return nullptr;
}

ToolSprite* buttonTagged(engine::Node* root, int tag) {
  if (auto* b = dynamic_cast<ToolSprite*>(root))
    if (b->getTag() == tag) return b;
  for (engine::Node* child : root->getChildren())
    if (ToolSprite* b = buttonTagged(child, tag)) return b;
  return nullptr;
}

void deleteFavourite(const std::string& picture) {
  std::vector<std::string> pictures, thumbnails;
  FavoriteManager* fm = FavoriteManager::getInstance();
  fm->obtainFavoritePaths(pictures, thumbnails, "plattery");
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] == picture) {
      fm->deleteFile(pictures[i]);
      fm->deleteFile(thumbnails[i]);
    }
}

}  // namespace

Measurements::Measurements(shell::GameDriver& driver, const Settings& settings, SdlReference* sdl)
    : driver_(driver), settings_(settings), sdl_(sdl) {
  scratch_ = engine::FileUtils::getInstance()->getWritablePath() + "reference-";
}

Road::Hooks Measurements::hooks() {
  Road::Hooks h;
  h.atRest = [this](const std::string& screen) { atRest(screen); };
  h.handOff = [this](const std::function<void()>& release) { measureHandOff(release); };
  h.atEat = [this](EatLayer* eat) { measureEat(eat); };
  return h;
}

void Measurements::note(const std::string& what) {
  if (problem.empty()) problem = what;
}

void Measurements::atRest(const std::string& screen) {
  ScreenSamples& s = screens[screen];
  for (int i = 0; i < settings_.restFrames; ++i) {
    finishGpu();
    double w0 = wallMs(), c0 = threadCpuMs();
    driver_.step();
    s.frameCpu.push_back(threadCpuMs() - c0);
    finishGpu();
    s.frameFinished.push_back(wallMs() - w0);
    countDrawn(s);
  }
  s.drawCalls = Renderer::getInstance()->drawCallsThisFrame();
  s.quads = Renderer::getInstance()->quadsThisFrame();
  if (sdl_) recordAndDraw(s);
}

void Measurements::countDrawn(ScreenSamples& s) {
  engine::Size window = Director::getInstance()->getOpenGLView()->getDrawableSize();
  double drawn = 0;
  for (const Renderer::Box& b : Renderer::getInstance()->lastWindowDamage())
    drawn += double(b.width) * b.height;
  drawn /= double(window.width) * window.height;
  if (drawn <= 0) {
    ++s.skipped;
  } else if (drawn >= 0.999) {
    ++s.whole;
  } else {
    ++s.partial;
    s.partialShare += drawn;
  }
}

// The frame as it stands, recorded once, then drawn alone by us (render
// and present) and by SDL2 from the recording, frame about.
void Measurements::recordAndDraw(ScreenSamples& s) {
  Director* director = Director::getInstance();
  std::vector<TappedQuad> quads;
  DrawTap::start(&quads);
  director->renderFrame();
  DrawTap::stop();
  if (!DrawTap::isWired() || quads.empty()) return note("no quads recorded for the reference");
  s.textureChanges = textureChanges(quads);
  if (!sdl_->prepare(quads)) return note(sdl_->error());
  // Turn about, so that whatever else the machine does weighs on both.
  for (int i = 0; i < settings_.drawFrames; ++i) {
    finishGpu();
    Renderer::getInstance()->invalidateWindow();  // whole frames, like SDL2's
    double w0 = wallMs(), c0 = threadCpuMs();
    director->drawScene();
    s.ours.cpu.push_back(threadCpuMs() - c0);
    finishGpu();
    s.ours.finished.push_back(wallMs() - w0);
    s.wholeDrawCalls = Renderer::getInstance()->drawCallsThisFrame();
    sdl_->drawOnce(s.sdl);
  }
  sdl_->release();
}

// The hand-off's own work on the main thread: the next button (drawing the
// first picture), then, frame by frame, each read-back (SandwichHandOff::step,
// called here first so that the game's own call in that frame finds it
// done); the longest of them. The GPU is not waited for, as a frame does
// not wait for it either. Beside it, when the worker had both files on the
// disk.
void Measurements::measureHandOff(const std::function<void()>& release) {
  SandwichHandOff* pictures = SandwichHandOff::getInstance();
  // Frames come at the game loop's pace here, as the work is spread over them.
  const double interval = Director::getInstance()->getAnimationInterval() * 1000;
  // Each whole frame, the GPU's work waited for, is timed beside.
  double worstFrame = 0;
  auto paced = [&](double started) {
    driver_.step();
    finishGpu();
    worstFrame = std::max(worstFrame, wallMs() - started);
    double left = interval - (wallMs() - started);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
  };
  finishGpu();
  const double pressed = wallMs();
  double worst = plainMs(release);
  paced(pressed);
  for (int frame = 0; frame < 10 && !pictures->readBack(); ++frame) {
    const double started = wallMs();
    worst = std::max(worst, plainMs([pictures] { pictures->step(); }));
    paced(started);
  }
  handOff.ms.push_back(worst);
  handOff.frameMs.push_back(worstFrame);
  FavoriteStorageWorker::getInstance()->finishAll();
  const double onDisk = wallMs() - pressed;
  std::string dir = FileUtility::getStoragePath();
  Image a, b;
  if (!a.initWithImageFile(dir + "plattery.png") || !b.initWithImageFile(dir + "plattery_h.png"))
    return note("the hand-off pictures were not written");
  handOff.what = std::to_string(a.getWidth()) + " × " + std::to_string(a.getHeight());
  handOff.note = "both on the disk " + ms(onDisk) + " ms after the press (worker)";
  handOff.referenceMs.push_back(plainMs([&] {
    a.saveToFile(scratch_ + "a.png", false);  // libdeflate level 1, no filter
    b.saveToFile(scratch_ + "b.png", false);
  }));
}

void Measurements::measureEat(EatLayer* eat) {
  measureShare(eat);
  measureBites(eat);
  measureFavourite(eat);
  measureFavouriteFrames(eat);
}

// The game's own measurement (its callback swapped for the time), each after
// a bite as the eat screen's counts follow bites, beside a read-back of a
// visible-size canvas and the vectorised count of it. The bites land where
// measureBites stamps next, so that no more of the sandwich is eaten.
void Measurements::measureShare(EatLayer* eat) {
  auto* node = dynamic_cast<MyScribbleTouchNode*>(
      eat->getScribbleLayer()->getChildByTag(EatLayer::kTagScribble));
  if (!node) return note("no scribble node on the eat screen");
  RenderTexture* canvas = node->getCanvas();
  std::function<void(float)> game = node->m_percentCallback;
  float got = -1;
  node->m_percentCallback = [&got](float s) { got = s; };
  for (int i = 0; i < 2 * settings_.repeats; ++i) {
    Vec2 p = biteSpot(int(bite.ms.size()) + i);
    driver_.press(p.x, p.y);
    driver_.release();
    driver_.step();
    finishGpu();  // the game measures between frames, once the drawing is done
    share.ms.push_back(plainMs([&] { node->getPercentCallback(0); }));
    if (got < 0 || got >= 1) return note("the eaten share read nothing back");
  }
  node->m_percentCallback = game;
  engine::Size visible = Director::getInstance()->getVisibleSize();
  RefPtr<RenderTexture> full(RenderTexture::create(int(visible.width), int(visible.height)));
  if (!full) return note("no canvas for the share's reference");
  full->begin();
  full->drawNode(canvas->getSprite());
  full->end();
  Image image;
  for (int i = 0; i < 2 * settings_.repeats; ++i) {
    finishGpu();
    share.referenceMs.push_back(plainMs([&] {
      if (full->readInto(image)) MyScribbleTouchNode::calcute(&image);
    }));
  }
  share.what = std::to_string(canvas->getPixelsWide()) + " × " +
               std::to_string(canvas->getPixelsHigh()) + " canvas";
  share.referenceWhat =
      std::to_string(full->getPixelsWide()) + " × " + std::to_string(full->getPixelsHigh());
}

void Measurements::measureBites(EatLayer* eat) {
  for (int i = 0; i < 2 * settings_.repeats; ++i) {
    Vec2 p = biteSpot(int(bite.ms.size()));
    finishGpu();
    const double t0 = wallMs();
    bite.ms.push_back(plainMs([&] { driver_.press(p.x, p.y); }));
    driver_.step();  // the frame the finger lands in
    finishGpu();
    bite.frameMs.push_back(wallMs() - t0);
    driver_.release();
    driver_.step();
  }
  // Two plain stamps, as a bite is: each mask into a canvas of its node's size.
  Renderer* r = Renderer::getInstance();
  struct Stamp {
    RefPtr<engine::Sprite> mask;
    RefPtr<RenderTexture> canvas;
  };
  std::vector<Stamp> stamps;
  int z = 0;
  for (engine::Node* child : eat->getScribbleLayer()->getChildren()) {
    auto* node = dynamic_cast<MyScribbleTouchNode*>(child);
    if (!node) continue;
    const char* mask =
        node->getTag() == EatLayer::kTagScribble ? "eat_mask.png" : "eat_mask_small.png";
    stamps.push_back(
        {RefPtr<engine::Sprite>(engine::Sprite::create(mask)),
         RefPtr<RenderTexture>(RenderTexture::create(node->getCanvas()->getPixelsWide(),
                                                     node->getCanvas()->getPixelsHigh()))});
    if (!stamps.back().mask || !stamps.back().canvas)
      return note("no mask for the bite's reference");
    ++z;
  }
  if (z != 2) return note("the eat screen has not two scribble nodes");
  for (int i = 0; i < 2 * settings_.repeats; ++i) {
    bite.referenceMs.push_back(finishedMs([&] {
      for (Stamp& s : stamps) {
        s.mask->setPosition(
            Vec2(float(s.canvas->getPixelsWide()) / 2, float(s.canvas->getPixelsHigh()) / 2));
        s.canvas->begin();
        s.mask->visit(r, engine::AffineTransform::IDENTITY);
        s.canvas->end();
        r->flush();
      }
    }));
  }
}

// The favourite picture as the eat screen makes it: the screen shifted so
// that the 640 x 960 layout area fills the canvas.
void Measurements::measureFavourite(EatLayer* eat) {
  engine::Scene* scene = driver_.runningScene();
  RefPtr<RenderTexture> canvas(RenderTexture::create(640, 960, engine::PixelFormat::RGBA8888,
                                                     engine::DepthStencilFormat::Depth24Stencil8));
  if (!scene || !canvas || !eat) return note("no canvas for the favourite");
  Vec2 at = scene->getPosition();
  scene->setPosition(at - g_oOffset);
  canvas->begin();
  canvas->drawNode(scene);
  canvas->end();
  scene->setPosition(at);
  Renderer::getInstance()->flush();
  finishGpu();  // the game reads the canvas back a frame after drawing it
  std::string kept;
  double wholeWorst = 0;
  for (int i = 0; i < settings_.repeats; ++i) {
    if (!kept.empty()) deleteFavourite(kept);  // the gallery shows the last one only
    std::vector<std::string> before = favouritePictures();
    bool saved = false;
    const double t0 = wallMs();
    favourite.ms.push_back(plainMs([&] {
      FavoriteManager::getInstance()->saveToFavorite(
          canvas.get(), [&](bool ok) { saved = ok; }, "plattery");
    }));
    // The whole save, to the disk: the worker's share, noted beside.
    FavoriteStorageWorker::getInstance()->finishAll();
    wholeWorst = std::max(wholeWorst, wallMs() - t0);
    if (!saved) return note("the favourite was not saved");
    for (const std::string& p : favouritePictures())
      if (std::find(before.begin(), before.end(), p) == before.end()) kept = p;
  }
  favourite.note = "kept (on the disk) at worst " + ms(wholeWorst) + " ms after";
  Image picture, thumbnail;
  std::string thumb = kept;
  thumb.insert(thumb.rfind('/') + 1, "thumbnail/");
  if (!canvas->readInto(picture) || !thumbnail.initWithImageFile(thumb))
    return note("the favourite's thumbnail cannot be read");
  favourite.what =
      std::to_string(thumbnail.getWidth()) + " × " + std::to_string(thumbnail.getHeight());
  for (int i = 0; i < settings_.repeats; ++i)
    favourite.referenceMs.push_back(plainMs([&] {
      picture.saveToFile(scratch_ + "fav.png", true);  // libdeflate level 1, no filter
      thumbnail.saveToFile(scratch_ + "thumb.png", true);
    }));
}

// The favourite as a child keeps it, through the real input path at the
// game loop's pace: the button, the question, yes; then every whole frame
// from the finger leaving yes (the screen drawn into a canvas, read back a
// frame later, kept on the worker) until the kept notice has come in; OK.
// The favourite is thrown away after, as the gallery shows the last one.
void Measurements::measureFavouriteFrames(EatLayer* eat) {
  const double interval = Director::getInstance()->getAnimationInterval() * 1000;
  engine::Node* button = buttonTagged(eat, EatLayer::kTagFavorite);
  if (!button) return note("no favourite button on the eat screen");
  std::vector<std::string> before = favouritePictures();
  Vec2 at = layoutCentre(button);
  driver_.tap(at.x, at.y);
  driver_.step(45);  // the question comes in
  Dialog* question = findFirst<Dialog>(eat);
  if (!question || !question->getPositiveItem()) return note("the favourite question did not come");
  at = layoutCentre(question->getPositiveItem());
  driver_.press(at.x, at.y);
  driver_.step(2);
  double worst = 0;
  Dialog* notice = nullptr;
  bool asked = true;  // the question still shows
  finishGpu();
  double started = wallMs();
  driver_.release();
  for (int frame = 0; frame < 240; ++frame) {
    driver_.step();
    finishGpu();
    worst = std::max(worst, wallMs() - started);
    Dialog* shown = findFirst<Dialog>(eat);
    if (!shown) asked = false;
    if (shown && !asked) {
      if (notice == shown) break;  // and the frame after it came
      notice = shown;
    }
    double left = interval - (wallMs() - started);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    started = wallMs();
  }
  if (!notice || !notice->getNegativeItem()) return note("the kept notice did not come");
  favourite.frameMs.push_back(worst);
  driver_.step(30);  // the notice has come in whole
  at = layoutCentre(notice->getNegativeItem());
  driver_.tap(at.x, at.y);
  driver_.step(36);
  for (const std::string& p : favouritePictures())
    if (std::find(before.begin(), before.end(), p) == before.end()) deleteFavourite(p);
}

}  // namespace perf
