// FillMaterialModel: one decoration placed on the sandwich. Its own picture
// is the selection frame (480 × 452); the decoration, a close button at the
// top-left corner and a zoom handle at the bottom-right one are children.
//
// - A touch up to 27 points outside the frame grabs the item, raises it by
//   50 in its parent while held and shows the frame and buttons again.
// - Drag: the item follows the finger, its centre kept inside m_oMoveRect
//   (world coordinates), pinned per axis.
// - Drag from the zoom handle: scale (distance to the centre / 329.363,
//   kept to 0.4 .. 1.2) and rotation turn with the finger around the centre.
// - Moves are ignored while a grid is being scrolled (GameData2's flag).
// - A new item is selected: its frame, cross and handle show, the two at
//   one size on the screen whatever the item's scale, each taking touches
//   in at least kMinTouchSide. They stay until a touch begins anywhere the
//   child does not see this item (the frame turns clear, the buttons hide
//   and take no touches); a touch on the item selects it again.
// - The close button plays "delete.mp3" and removes the item.
#pragma once
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;
}  // namespace engine

class SpriteButton;

class FillMaterialModel : public engine::Sprite {
 public:
  static FillMaterialModel* create(const std::string& name);
  static FillMaterialModel* createWithTexture(engine::Texture2D* texture);

  using engine::Sprite::init;
  virtual bool init(const std::string& name);
  // Built around a texture instead of a picture name (hides the sprite's
  // own initWithTexture, which init uses for the frame).
  bool initWithTexture(engine::Texture2D* texture);
  virtual void updateTipsFrameStatus(float dt);
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  void onEnter() override;
  void onExit() override;
  void setScale(float s) override;
  using engine::Sprite::setScale;
  // Where the handle takes a touch, in the item's space.
  engine::Rect zoomArea() const;

  void setMoveRect(const engine::Rect& rect) { m_oMoveRect = rect; }
  const engine::Rect& getMoveRect() const { return m_oMoveRect; }
  void setTypeId(int id) { m_iTypeId = id; }
  int getTypeId() const { return m_iTypeId; }
  void setTouchEnabled(bool v) { m_bTouchEnabled = v; }
  bool isTipsShown() const { return m_bTipsShown; }
  int getTouchMode() const { return m_iTouchMode; }
  const std::string& getPicName() const { return m_sPicName; }
  SpriteButton* getCloseBtn() const { return m_pCloseBtn; }
  engine::Sprite* getZoomBtn() const { return m_pZoomBtn; }
  engine::Sprite* getContent() const { return m_pContent; }

  void deleteSelf(engine::Ref* sender);

 protected:
  bool initFrame();
  bool addParts(engine::Sprite* content, float scaleCut);
  void showTips(bool shown);
  void moveBy(const engine::Vec2& delta);
  void scaleAndRotate(engine::Touch* touch);
  void keepTipsSize();
  engine::Rect grabArea() const;
  bool isTouchOnItem(const engine::Vec2& world) const;

  SpriteButton* m_pCloseBtn = nullptr;
  engine::Sprite* m_pZoomBtn = nullptr;
  engine::Sprite* m_pContent = nullptr;
  engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;   // owned by the dispatcher
  engine::EventListenerTouchOneByOne* m_pSelectionWatch = nullptr;  // while running
  int m_iTouchMode = 0;  // 0 idle or started on the handle, 1 move, 2 scale and rotate
  float m_fStartRotation = 0;
  bool m_bTipsShown = true;
  std::string m_sPicName;
  bool m_bTouchEnabled = true;
  engine::Rect m_oMoveRect{160, 150, 640, 340};
  int m_iTypeId = -1;
};
