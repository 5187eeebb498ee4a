// Scribble nodes: the painter (Scribble.h) in the scene graph.
//
// - ScribbleNode owns a painter, a canvas (a render texture shown as its
//   child, centred on the node's origin) and named target sprites. Target
//   positions are in the canvas sprite's space (origin: its bottom-left).
// - ScribbleTouchNode stamps where a finger comes down (or where its owner's
//   m_stampAt puts that touch's stamp) and, unless switched off, along its
//   path, once enable() was called, and starts "eat.mp3"
//   once per touch through g_bEatSoundPlaying. Its listener has fixed
//   priority 1: buttons and dialogs, ordered by the scene graph, hear first.
// - MyScribbleTouchNode counts the target picture's visible pixels once
//   (or is told them with a picture already in memory), then, from the end
//   of its screen's entering transition, every 2.5 s reports the eaten
//   share 1 - left / total through m_percentCallback. It reads the whole
//   canvas back once, then only the pixels painted since the last count.
//
// A visible pixel has alpha != 0 and is not pure black (RGBA8 order).
// Main thread only.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"
#include "utils/Scribble/Scribble.h"

namespace engine {
class EventListenerTouchOneByOne;
class Image;
class RenderTexture;
class Sprite;
class Texture2D;
class Touch;
}  // namespace engine

class ScribbleNode : public engine::Node {
 public:
  static ScribbleNode* create(const engine::Size& size);
  // A fresh empty brush with the program installed, Paint, solid stamps.
  ScribbleNode();
  ~ScribbleNode() override;
  using engine::Node::init;
  // Canvas of the size truncated to whole pixels, added as the only child.
  virtual bool init(const engine::Size& size);

  Scribble* getScribble() const { return m_pScribble; }
  engine::RenderTexture* getCanvas() const { return m_pCanvas; }
  engine::RenderTexture* getRender() const { return m_pCanvas; }

  // Loads the picture as the brush picture and sets the type. False for an
  // empty name (nothing changes) or a picture that cannot be loaded (the
  // brush is emptied: it stamps nothing; the type stays).
  bool useBrush(const std::string& picture, Scribble::BrushType type);
  bool useBrush(Scribble::BrushType type);
  bool useBrush(engine::Texture2D* picture, Scribble::BrushType type);  // false for null

  // Stores a sprite of the picture under its name, unless the name is known
  // (the existing sprite stays where it is). False when it cannot be loaded.
  bool addTarget(const std::string& picture, const engine::Vec2& point);
  bool addTarget(const std::string& picture);  // at the node's origin (the canvas centre)
  void useTarget(const std::string& picture, const engine::Vec2& point);  // and move it there
  void useTarget(const std::string& picture);                             // position unchanged
  bool useTarget(engine::Sprite* target, const engine::Vec2& point);
  bool useTarget(engine::Sprite* target);

  // Canvas sprite opaque and white, then the canvas cleared to (0, 0, 0, 0).
  bool resetCanvas();

  // World coordinates.
  void paint(const engine::Vec2& point);
  void paint(const engine::Vec2& from, const engine::Vec2& to);
  void paint(const std::vector<engine::Vec2>& points);

 protected:
  engine::Sprite* findTarget(const std::string& picture) const;
  // Shrinks the canvas to `box` (whole pixels in the first canvas's space),
  // where it stays: only what can ever be painted costs fill and read-back.
  // The filtering is kept; targets placed later still centre on the node.
  bool fitCanvas(const engine::Rect& box);
  // The canvas pixels painting changed since the last call (the whole canvas
  // once it was made, fitted or cleared), clipped to the canvas.
  engine::PixelBox takeChanged();

  std::map<std::string, engine::Sprite*> m_targets;  // retained
  engine::RenderTexture* m_pCanvas = nullptr;        // retained, also a child
  engine::Size m_canvasSize;
  engine::Vec2 m_canvasOrigin;      // of the fitted canvas, in the first one's space
  Scribble* m_pScribble = nullptr;  // owned

 private:
  void noteChanged(const std::vector<engine::Vec2>& points);
  void noteAllChanged();
  engine::PixelBox m_oChanged;
};

class ScribbleTouchNode : public ScribbleNode {
 public:
  static ScribbleTouchNode* create(const engine::Size& size);
  ~ScribbleTouchNode() override;
  bool init(const engine::Size& size) override;  // also registers the listener

  void enable() { m_bEnabled = true; }
  bool isEnabled() const { return m_bEnabled; }
  void enableTouchMoved(bool enabled) { m_bTouchMovedEnabled = enabled; }

  // Not taken while disabled; otherwise one stamp where the finger is.
  virtual bool touchBegan(engine::Touch* touch);
  // A stroke from the finger back towards its previous place.
  virtual void touchMoved(engine::Touch* touch);
  virtual void touchEnded(engine::Touch* touch);  // clears g_bEatSoundPlaying

  // Where a touch-down stamps (world coordinates); unset: under the finger.
  std::function<engine::Vec2(engine::Touch*)> m_stampAt;

 protected:
  bool m_bEnabled = false;
  bool m_bTouchMovedEnabled = true;
  engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
};

class MyScribbleTouchNode : public ScribbleTouchNode {
 public:
  static MyScribbleTouchNode* create(int width, int height);
  ~MyScribbleTouchNode() override;

  // What the node must know of a target picture, measured once from its
  // pixels; any thread (no GL).
  struct PictureFacts {
    int width = 0, height = 0;
    int visible = 0;                                 // calcute
    int left = 0, top = 0, right = -1, bottom = -1;  // non-transparent pixels; right < 0: none
    static PictureFacts of(const engine::Image& image);
  };

  using ScribbleNode::useTarget;
  // Counts the picture file's visible pixels into m_iTotalPixels (0 when it
  // cannot be read), fits the canvas to the picture's non-transparent box
  // (centred as the picture is), then ScribbleNode::useTarget.
  void useTarget(const std::string& picture);
  // The same for a picture in memory (a texture upright like a loaded one)
  // whose facts were measured before; false for a null texture.
  bool useTarget(engine::Texture2D* picture, const PictureFacts& facts);

  static int calcute(const engine::Image* image);  // visible pixels
  // The periodic measurement. Without a callback nothing is read back. With
  // no visible pixel in the target (m_iTotalPixels 0) the share is 1.0:
  // there is nothing left to eat.
  void getPercentCallback(float elapsed);
  void stopPercentSchedule();

  void onEnterTransitionDidFinish() override;  // starts the 2.5 s measurement

  int getTotalPixels() const { return m_iTotalPixels; }
  // The canvas as it is now (GL's rows), read back only where it was painted
  // since the last count; null when reading back failed.
  const engine::Image* leftNow();

  std::function<void(float)> m_percentCallback;  // the eaten share; assigned by the owner

 protected:
  bool shownBox(const PictureFacts& facts, engine::Rect& box) const;
  // m_iLeft brought up to date; false when reading back failed.
  bool countLeft();

  int m_iTotalPixels = 0;
  int m_iLeft = 0;  // visible pixels of m_pShareImage
  // The canvas as last read back (GL's rows), kept between measurements so
  // that only what changed is read again, and the changed box's pixels.
  std::unique_ptr<engine::Image> m_pShareImage, m_pChangedImage;
};
