// Node: the scene-graph element.
//
// Transform = translate(position) · rotate(degrees, clockwise) · scale ·
// translate(−anchor · content size); with ignoreAnchorPointForPosition the
// last step is left out (layers and scenes). Children are ordered by local z,
// then by the order they were added; negative z draws before the parent.
// A node's timers, actions and listeners work only while it is running
// (between onEnter and onExit), and stop as soon as it starts leaving
// (onExitTransitionDidStart): a screen that is fading out does nothing more
// it had planned. A node that enters again takes up where it stopped.
//
// Changing the children while they are being walked (onEnter, onExit, visit)
// is safe: walks go over a retained snapshot.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class ProgramState;
class Program;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;
  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // Geometry.
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  virtual void setAnchorPoint(const Vec2& a);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  virtual void setScaleX(float s) { scaleX_ = s; }
  virtual void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }  // meaningful when x and y agree
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Rect getBoundingBox() const;  // in the parent's space

  // Tree. addChild refuses, with a log line, a null child, one that has a
  // parent, and this node itself or any of its ancestors.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setUserObject(Ref* object);  // retained
  Ref* getUserObject() const { return userObject_; }

  // Lifecycle (recursive; subclasses call the base).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();  // stops actions and timers, recursively
  bool isRunning() const { return running_; }

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;
  // Pauses / resumes this node's actions, timers and listeners.
  void pause();
  void resume();

  // Timers, identified by key. repeat = number of repeats after the first
  // call (REPEAT_FOREVER for no end).
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  void scheduleUpdate();  // calls update(dt) every frame
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Colour and opacity; they reach children only with cascading on.
  virtual void setColor(const Color3B& c);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setOpacity(uint8_t o);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeColorEnabled(bool v);
  void setCascadeOpacityEnabled(bool v);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);

  // Drawing. Program state null means the standard sprite program.
  void setProgramState(ProgramState* state);
  ProgramState* getProgramState() const { return programState_; }
  void setProgram(Program* program);  // a fresh state of its own for this node
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
  virtual void draw(Renderer* /*renderer*/, const AffineTransform& /*transform*/) {}

  // Children in drawing order (sorted on demand).
  void sortAllChildren();

 protected:
  void detachChild(Node* child, bool cleanup);
  std::vector<Node*> childrenSnapshot() const;  // retained; release with releaseAll
  static void releaseAll(std::vector<Node*>& nodes);
  void insertChild(Node* child, int z);

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  bool running_ = false;
  bool reorderDirty_ = false;
  int localZ_ = 0;
  unsigned arrival_ = 0;
  unsigned childArrivalCounter_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Color3B realColor_, displayedColor_;
  uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
  bool cascadeColor_ = false, cascadeOpacity_ = false;
  ProgramState* programState_ = nullptr;
};

}  // namespace engine
