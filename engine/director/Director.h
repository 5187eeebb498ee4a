// The frame loop and the scene stack.
//
// mainLoop(dt): pending scene change, timers, actions, a scene change asked
// for during them, drawing, then the autorelease pool is drained. Scene
// changes take effect at the next mainLoop. Touches and keys are ignored
// while a transition runs, and the scene it leaves runs none of its timers or
// actions from the transition's start. stopAnimation() halts timers, actions
// and drawing until startAnimation().
#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/nodes/NodeHost.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { SHOW_ALL };

// The nodes' host (NodeHost): their actions, timers and listeners live in
// the director's managers.
class Director : public NodeHost {
 public:
  static Director* getInstance();

  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getWinSize() const override { return designSize_; }
  Size getVisibleSize() const override { return designSize_; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  Size getFrameSize() const;
  // Where the design area is drawn: fitted whole into the view's drawable
  // (the window's or canvas's pixels, not the frame's), centred; pixels with
  // the origin at the bottom left. Read afresh, so a resized window follows.
  Rect getViewport() const;
  // Drawable pixels (top-left origin, as windows report them) to design
  // units; false for a point on the backdrop beside the design area.
  bool drawableToDesign(const Vec2& pixel, Vec2& design) const;
  // What the drawable shows where the design area does not reach.
  void setBackdropColor(const Color4F& color) { backdrop_ = color; }
  const Color4F& getBackdropColor() const { return backdrop_; }

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool v) { displayStats_ = v; }
  bool isDisplayStats() const { return displayStats_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene();
  Scene* getRunningScene() const { return running_; }
  size_t getSceneCount() const { return stack_.size(); }
  // A transition runs, or is asked for and starts with the next frame.
  bool isTransitionRunning() const;
  // Ends a running transition at once, as its own end would: the old scene
  // exits, the new one is the running scene. Nothing happens without one.
  // For a change that must win over the one under way.
  void finishTransition();
  bool isSceneInStack(const Scene* scene) const;

  void mainLoop(float dt);
  // Off: mainLoop updates (timers, actions, scene changes) but draws
  // nothing, and renderFrame() still draws for a read-back: a quick test
  // pass skips the frames nobody looks at. On by default.
  void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
  bool drawsFrames() const { return drawsFrames_; }
  // Renders and presents the running scene; a frame that looks like the
  // last one is neither drawn nor presented.
  void drawScene();
  // Renders without presenting, for read-back: pictures still decoding
  // are waited for.
  void renderFrame();
  unsigned getTotalFrames() const { return frames_; }
  double getElapsedTime() const { return elapsed_; }

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  EventDispatcher* getEventDispatcher() const override { return dispatcher_; }
  Renderer* getRenderer() const;

  // NodeHost, for the nodes.
  void forgetTarget(Node* node) override;
  void pauseTarget(Node* node) override;
  void resumeTarget(Node* node) override;
  void addAction(Action* action, Node* target, bool paused) override;
  void removeAction(Action* action) override;
  void removeAllActionsFromTarget(Node* target) override;
  void removeActionByTag(int tag, Node* target) override;
  Action* getActionByTag(int tag, const Node* target) const override;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
  void schedule(const std::function<void(float)>& cb, const void* target, float interval,
                unsigned repeat, float delay, bool paused, const std::string& key) override;
  void unschedule(const std::string& key, const void* target) override;
  void unscheduleAllForTarget(const void* target) override;
  bool isScheduled(const std::string& key, const void* target) const override;
  Node* getShownScene() const override;
  bool acceptsInput() const override { return !isTransitionRunning(); }

  // Drops every scene without callbacks' side effects beyond onExit; tests
  // call it between cases.
  void reset();

 private:
  Director();
  void setNextScene();
  bool nextSceneWaits() const;
  void noteAsked(Scene* scene);
  bool drawFrame(bool readBack);  // false when the window already shows this frame

  GLView* view_ = nullptr;
  Size designSize_{640, 960};
  Color4F backdrop_{0, 0, 0, 1};
  double interval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  bool drawsFrames_ = true;
  bool ended_ = false;
  std::vector<Scene*> stack_;  // retained
  Scene* running_ = nullptr;   // retained
  Scene* next_ = nullptr;
  bool sendCleanupToScene_ = false;
  unsigned frames_ = 0;
  const Scene* transitionAsked_ = nullptr;  // compared, never used
  unsigned transitionAskedIn_ = 0;
  double elapsed_ = 0;
  Scheduler* scheduler_;
  ActionManager* actionManager_;
  EventDispatcher* dispatcher_;
};

}  // namespace engine
