// ToolSprite: the touch-aware picture behind every button and draggable tool
// of the screens. It owns a one-finger listener (made when it enters the
// stage) and reports everything to one ToolSpriteDelegate.
//
// Callback order, which the screens rely on:
// - tap on a non-draggable sprite: onTouchCancel, onTouchDown, onTouchUp;
// - drag: onTouchDown; per move onTouchMove (only for steps over 5 points),
//   then in free mode onTouchMoveInRect / onTouchMoveOutRect on every move;
//   onTouchUp; onTouchUpInRect or onTouchUpOutRect; after a glide back,
//   onMoveBackCallback.
// - A sprite without a delegate never claims a touch.
//
// Rectangles (targets and the move rectangle) and getJudgePosition() are in
// layout-area coordinates: the parent's space shifted by -g_oOffset.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Texture2D;
class Touch;
}  // namespace engine

class ToolSprite;

// How a press shows on a button or card: each channel halved; the release
// doubles it back (the low 7 bits), which restores even channels and full
// white exactly.
engine::Color3B pressedColor(const engine::Color3B& c);
engine::Color3B releasedColor(const engine::Color3B& c);

// Every operation has an empty body; a screen overrides what it needs.
// Held as a non-owning pointer.
class ToolSpriteDelegate {
 public:
  virtual void onTouchCancel(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onTouchDown(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onTouchMove(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onTouchUp(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onTouchMoveInRect(ToolSprite* /*sprite*/, engine::Touch* /*touch*/,
                                 const engine::Rect& /*rect*/, int /*index*/) {}
  virtual void onTouchMoveOutRect(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onTouchUpInRect(ToolSprite* /*sprite*/, engine::Touch* /*touch*/,
                               const engine::Rect& /*rect*/, int /*index*/) {}
  virtual void onTouchUpOutRect(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) {}
  virtual void onMoveBackCallback(ToolSprite* /*sprite*/) {}

 protected:
  ~ToolSpriteDelegate() = default;
};

enum eDirection {
  eDirectionHorizontal = 0,  // only x, strictly within 60 points of home
  eDirectionVertical = 1,    // only y, from 80 below to 200 above home
  eDirectionFree = 2,        // both axes; the only mode reporting targets while moving
};

class ToolSprite : public engine::Sprite {
 public:
  // A bare picture name through the search paths; the second picture may be
  // none and then equals the first. Null when the picture cannot be loaded.
  static ToolSprite* create(const std::string& picture, const char* second = nullptr);
  static ToolSprite* create(const std::string& picture, const std::string& second);
  static ToolSprite* createWithTexture(engine::Texture2D* texture);

  ToolSprite() = default;
  ~ToolSprite() override;

  void onEnter() override;

  void setDelegate(ToolSpriteDelegate* delegate) { m_pDelegate = delegate; }
  ToolSpriteDelegate* getDelegate() const { return m_pDelegate; }
  void setDrag(bool v) { m_bDrag = v; }
  void setDragBack(bool v) { m_bDragBack = v; }
  void setNeedDragBack(bool v) { m_bNeedDragBack = v; }
  void setScaleBtn(bool v) { m_bScaleBtn = v; }
  void setShadeBtn(bool v) { m_bShadeBtn = v; }
  void setAllowTouch(bool v) { m_bAllowTouch = v; }
  void setLimitDirection(eDirection d) { m_eLimitDirection = d; }
  void setFlag(int flag) { m_iFlag = flag; }
  int getFlag() const { return m_iFlag; }
  // Takes effect when the listener is made, on entering the stage.
  void setSwallowTouch(bool v) { m_bSwallow = v; }
  void cancelEvent(bool v) { m_bCancelEvent = v; }
  void setSpriteEnabled(bool enabled) { cancelEvent(!enabled); }

  // Home position for the glide back (set on entering the stage to the
  // current position; call after addChild to choose another).
  void setOriginPoint(const engine::Vec2& p) { m_oHomePoint = p; }
  void setOriginalPoint(const engine::Vec2& p) { m_oHomePoint = p; }
  const engine::Vec2& getOriginPoint() const { return m_oHomePoint; }

  // In anchor units (0..1) of the picture.
  void setResponsePoint(const engine::Vec2& p);
  engine::Vec2 getJudgePosition() const;

  void addRect(const engine::Rect& rect) { m_vRects.push_back(rect); }
  // Target rectangle from a node's world box, shifted and grown by the deltas.
  void addRectByNode(engine::Node* node, float dx = 0, float dy = 0, float dw = 0, float dh = 0,
                     engine::Node* debugParent = nullptr);
  void clearRect() { m_vRects.clear(); }
  const std::vector<engine::Rect>& getRects() const { return m_vRects; }
  // Index of the first rectangle (in insertion order) holding the point, or -1.
  int isInRect(const engine::Vec2& p) const;
  void setMoveRectByNode(engine::Node* node, float dx = 0, float dy = 0, float dw = 0,
                         float dh = 0);
  void setMoveRect(const engine::Rect& rect) { m_oMoveRect = rect; }
  const engine::Rect& getMoveRect() const { return m_oMoveRect; }

  // Glide home in 0.2 s when drag back is on; touches are ignored meanwhile.
  void moveBack();
  void moveOver();

  bool isDrag() const { return m_bDrag; }
  bool isDragBack() const { return m_bDragBack; }
  bool isEventCancelled() const { return m_bCancelEvent; }
  bool isAllowTouch() const { return m_bAllowTouch; }

  // Where a touch may begin (the unscaled picture, in the parent's space).
  engine::TouchArea getTouchArea() const;
  // Each of its pictures (shown, normal, second) replaced by what `swap`
  // gives for it, or kept where that is null: the same button in another
  // language.
  void swapPictures(const std::function<engine::Texture2D*(engine::Texture2D*)>& swap);

  // The listener's four handlers.
  bool TouchBegan(engine::Touch* touch);
  void TouchMoved(engine::Touch* touch);
  void TouchEnded(engine::Touch* touch);
  void TouchCancelled(engine::Touch* touch);

 protected:
  bool initToolSprite(const std::string& picture, const std::string& second);
  bool initToolSpriteWithTexture(engine::Texture2D* texture);
  void setTextureByFileName(const std::string& picture, const std::string& second);
  void moveFree(const engine::Vec2& delta, const engine::Vec2& next, engine::Touch* touch);
  void pinToMoveRect(const engine::Vec2& next);
  engine::Rect worldBox(engine::Node* node) const;
  void makeListener();

  ToolSpriteDelegate* m_pDelegate = nullptr;
  engine::Vec2 m_oResponseOffset;
  engine::Vec2 m_oResponsePoint;
  engine::Vec2 m_oOrginOffset;
  std::vector<engine::Rect> m_vRects;
  engine::Rect m_oMoveRect;
  bool m_bDragBack = false;
  bool m_bCancelEvent = false;
  bool m_bDrag = false;
  engine::RefPtr<engine::Texture2D> m_pNormalTexture;
  engine::RefPtr<engine::Texture2D> m_pSecondTexture;
  engine::Size m_oNormalSize;
  engine::Size m_oSecondSize;
  engine::Vec2 m_oHomePoint;
  bool m_bScaleBtn = false;
  bool m_bShadeBtn = false;
  bool m_bSwallow = true;
  bool m_bNeedDragBack = false;
  engine::Size m_oOriginSize;
  eDirection m_eLimitDirection = eDirectionFree;
  int m_iFlag = -1;
  bool m_bAllowTouch = true;
  // The listener made on the last entry (replaced, not doubled, on re-entry).
  engine::EventListenerTouchOneByOne* m_pListener = nullptr;
};
