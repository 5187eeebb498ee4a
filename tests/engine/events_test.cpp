// Touch order across fixed and scene-graph priorities, swallowing, claims,
// removal inside callbacks, nodes that are not running, transitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "platform/shell/EventMapper.h"
#include "platform/shell/Input.h"
#include "platform/shell/SdlView.h"
#include "support/EngineFixture.h"

using namespace engine;

class EventsTest : public EngineFixture {
 protected:
  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A listener that logs "name:phase" and claims when `claim` is set.
  EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The lambdas copy the name and the claim flag, since they run long after this call has
    // returned; log_ is reached through the captured fixture pointer.
    l->onTouchBegan = [=](Touch*, Event*) {
      log_.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [=](Touch*, Event*) { log_.push_back(name + ":moved"); };
    l->onTouchEnded = [=](Touch*, Event*) { log_.push_back(name + ":ended"); };
    l->onTouchCancelled = [=](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
    return l;
  }
  // One whole touch with a small move in it, so a listener that claims it logs three phases and
  // one that declines logs only "began".
  void tap() {
    shell::input::touchBegan(Vec2(10, 10));
    shell::input::touchMoved(Vec2(12, 10));
    shell::input::touchEnded(Vec2(12, 10));
  }
  // Shared by all the recorders of a test, so it shows the order between listeners as well as the
  // phases each one got. GoogleTest builds a new fixture for each test, so it starts empty.
  std::vector<std::string> log_;
};

// Listeners are added in an order unlike the expected one, so registration order cannot produce
// the result. Expected are fixed -5, then the nodes from front to back (z 5, z 1, and the child at
// -1 behind its parent), then fixed 10.
TEST_F(EventsTest, OrderIsFixedBelowZeroThenFrontMostNodeThenFixedAboveZero) {
  Node* back = addToScene(Node::create(), 1);
  Node* front = addToScene(Node::create(), 5);
  Node* child = Node::create();
  back->addChild(child, -1);  // drawn before its parent: behind it
  dispatcher()->addEventListenerWithFixedPriority(recorder("high", false, false), 10);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("back", false, false), back);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("child", false, false), child);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("front", false, false), front);
  dispatcher()->addEventListenerWithFixedPriority(recorder("low", false, false), -5);
  shell::input::touchBegan(Vec2(1, 1));
  shell::input::touchEnded(Vec2(1, 1));
  // Nobody claims the touch, so its end reaches no listener and the log holds nothing but "began"
  // entries.
  EXPECT_EQ(log_, (std::vector<std::string>{"low:began", "front:began", "back:began", "child:began",
                                            "high:began"}));
}

TEST_F(EventsTest, ClaimsGetTheRestOfTheTouchAndSwallowingStopsLaterListeners) {
  Node* a = addToScene(Node::create(), 2);
  Node* b = addToScene(Node::create(), 1);
  Node* c = addToScene(Node::create(), 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("a", false, false), a);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("b", true, true), b);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("c", true, false), c);
  tap();
  // Node a hears the start but declines, so it gets nothing more. Node b claims and swallows,
  // which keeps even the start from c, although c would have claimed it too.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "b:began", "b:moved", "b:ended"}));
}

TEST_F(EventsTest, ANonSwallowingClaimLetsLaterListenersClaimToo) {
  Node* a = addToScene(Node::create(), 1);
  Node* b = addToScene(Node::create(), 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("a", true, false), a);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("b", true, false), b);
  tap();
  // Both claims stand side by side, and each later phase goes to the claimants in the same
  // front-to-back order as the start.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "b:began", "a:moved", "b:moved", "a:ended",
                                            "b:ended"}));
}

TEST_F(EventsTest, RemovingANodeOrListenerInsideItsOwnCallbackIsSafe) {
  Node* a = addToScene(Node::create(), 1);
  Node* b = addToScene(Node::create(), 0);
  auto* la = EventListenerTouchOneByOne::create();
  la->onTouchBegan = [&](Touch*, Event*) {
    log_.push_back("a:began");
    // The node leaves while the dispatcher is still going through the listeners for this touch.
    // Returning false afterwards leaves the touch unclaimed, so b must still be offered it.
    a->removeFromParent();  // deletes the node and its listener's target
    return false;
  };
  auto* lb = EventListenerTouchOneByOne::create();
  lb->onTouchBegan = [&](Touch*, Event*) {
    log_.push_back("b:began");
    return true;
  };
  lb->onTouchEnded = [&](Touch*, Event*) {
    log_.push_back("b:ended");
    // The listener removes itself while its own callback is running, so the dispatcher has to cope
    // with its list changing in the middle of a delivery.
    dispatcher()->removeEventListener(lb);
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
  dispatcher()->addEventListenerWithSceneGraphPriority(lb, b);
  tap();
  // The second tap must add nothing to the log: a left during the first tap's start and b's
  // listener during its end.
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "b:began", "b:ended"}));
  step(1);  // the pool lets the removed node go, and its listener with it
  EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventsTest, ListenersOfNodesThatAreNotRunningHearNothingButInvisibleOnesDo) {
  Node* detached = Node::create();
  // No parent holds this node yet, so the test keeps its own reference across the first half and
  // gives it back at the end, when the scene owns the node.
  detached->retain();
  Node* hidden = addToScene(Node::create());
  hidden->setVisible(false);
  // This listener would claim and swallow, so if it were wrongly offered the touch, the hidden
  // node's entries would be missing as well as the log showing "detached".
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("detached", true, true), detached);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("hidden", true, true), hidden);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"hidden:began", "hidden:moved", "hidden:ended"}));
  log_.clear();
  hidden->removeFromParent();
  // The listener added earlier starts to hear touches once its node joins the running scene; it is
  // not registered a second time.
  scene()->addChild(detached);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"detached:began", "detached:moved", "detached:ended"}));
  detached->release();
}

TEST_F(EventsTest, TouchesAndKeysAreIgnoredWhileATransitionRuns) {
  // Builds a listener that logs a released key under its scene's name, so the log tells which side
  // of the transition heard it.
  auto keys = [this](const std::string& name) {
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [this, name](KeyCode, Event*) { log_.push_back(name + ":key"); };
    return k;
  };
  Node* n = addToScene(Node::create());
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("old", true, true), n);
  dispatcher()->addEventListenerWithSceneGraphPriority(keys("old"), n);
  Scene* next = Scene::create();
  Node* m = Node::create();
  next->addChild(m);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("new", true, true), m);
  dispatcher()->addEventListenerWithSceneGraphPriority(keys("new"), m);
  Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next, Color3B::WHITE));
  // The fade starts with the frame after the request, so after two steps it is running and far
  // from its end.
  step(2);
  ASSERT_TRUE(Director::getInstance()->isTransitionRunning());
  tap();
  shell::input::keyReleased(KeyCode::KEY_BACK);
  EXPECT_TRUE(log_.empty());
  step(60);
  EXPECT_FALSE(Director::getInstance()->isTransitionRunning());
  tap();
  shell::input::keyReleased(KeyCode::KEY_BACK);
  // Only the new scene's listeners answer now. The tap and key sent during the fade were dropped,
  // not held back, or they would appear here twice.
  EXPECT_EQ(log_, (std::vector<std::string>{"new:began", "new:moved", "new:ended", "new:key"}));
}

TEST_F(EventsTest, TouchCarriesStartPreviousAndDelta) {
  Node* n = addToScene(Node::create());
  auto* l = EventListenerTouchOneByOne::create();
  Vec2 start, prev, delta;
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  // Each move overwrites the three values, so the checks see the last one, from (110, 95) to (130,
  // 90): the delta is (20, -5), while the start stays at (100, 100).
  l->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    prev = t->getPreviousLocation();
    delta = t->getDelta();
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  shell::input::touchBegan(Vec2(100, 100));
  shell::input::touchMoved(Vec2(110, 95));
  shell::input::touchMoved(Vec2(130, 90));
  shell::input::touchEnded(Vec2(130, 90));
  EXPECT_EQ(start, Vec2(100, 100));
  EXPECT_EQ(prev, Vec2(110, 95));
  EXPECT_EQ(delta, Vec2(20, -5));
}

// The keys the desktop window and the browser read from SDL: back three
// ways, Space a jerk sent one reading a frame, the rest left to the loop.
TEST_F(EventsTest, TheFrontEndsKeysAreBackOrAJerkOneReadingAFrame) {
  Node* n = addToScene(Node::create());
  int backs = 0;
  std::vector<double> ys;
  auto* k = EventListenerKeyboard::create();
  // The comparison adds 1 for the back key and 0 for any other, so a key mapped to something else
  // would not count.
  k->onKeyReleased = [&](KeyCode c, Event*) { backs += c == KeyCode::KEY_BACK; };
  dispatcher()->addEventListenerWithSceneGraphPriority(k, n);
  dispatcher()->addEventListenerWithSceneGraphPriority(
      EventListenerAcceleration::create([&](Acceleration* a, Event*) { ys.push_back(a->y); }), n);
  Device::setAccelerometerEnabled(true);
  shell::EventMapper mapper(shell::SdlView::current());
  // Sends one key release through the mapper and passes on its answer, which is true when the
  // mapper took the key and false when it is left to the loop.
  auto keyUp = [&](SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return mapper.handle(e);
  };
  struct Case {
    SDL_Keycode key;
    bool mapped;
    int backs;
  };
  for (const Case& c :
       {Case{SDLK_ESCAPE, true, 1}, Case{SDLK_BACKSPACE, true, 1}, Case{SDLK_AC_BACK, true, 1},
        Case{SDLK_F12, false, 0}, Case{SDLK_a, false, 0}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    // Reset for each case so that the count belongs to that key alone. The last case leaves it at
    // 0, which lets the check at the end show that Space is not a back key.
    backs = 0;
    EXPECT_EQ(keyUp(c.key), c.mapped);
    EXPECT_EQ(backs, c.backs);
  }
  EXPECT_TRUE(keyUp(SDLK_SPACE));
  EXPECT_TRUE(ys.empty()) << "the jerk comes with the frames";
  const size_t readings = shell::input::jerkReadings().size();
  // Runs one frame more than there are readings. With four readings the sizes expected are 1, 2,
  // 3, 4 and 4, so the last frame shows that the jerk stops by itself.
  for (size_t frame = 1; frame <= readings + 1; ++frame) {
    mapper.step();
    EXPECT_EQ(ys.size(), std::min(frame, readings));
  }
  Device::setAccelerometerEnabled(false);
  EXPECT_EQ(backs, 0);
  EXPECT_LE(ys[1] - ys[0], -0.5);
}

TEST_F(EventsTest, KeysAndAccelerationReachListeners) {
  Node* n = addToScene(Node::create());
  std::vector<int> keys;
  std::vector<double> ys;
  auto* k = EventListenerKeyboard::create();
  k->onKeyReleased = [&](KeyCode c, Event*) { keys.push_back(int(c)); };
  dispatcher()->addEventListenerWithSceneGraphPriority(k, n);
  dispatcher()->addEventListenerWithSceneGraphPriority(
      EventListenerAcceleration::create([&](Acceleration* a, Event*) { ys.push_back(a->y); }), n);
  shell::input::keyReleased(KeyCode::KEY_BACK);
  // Were this reading let through, the size check below would find five values instead of four.
  shell::input::acceleration(0, -0.5, -1);  // accelerometer off: not delivered
  Device::setAccelerometerEnabled(true);
  for (const Acceleration& a : shell::input::jerkReadings())
    shell::input::acceleration(a.x, a.y, a.z);
  Device::setAccelerometerEnabled(false);
  // Pins the numeric value of KEY_BACK as well as its delivery: exactly one key arrives, and as an
  // int it is 6.
  EXPECT_EQ(keys, std::vector<int>{6});
  // An ASSERT, because the next line indexes the vector and must not run if readings are missing.
  ASSERT_EQ(ys.size(), 4u);
  EXPECT_LE(ys[1] - ys[0], -0.5);  // a jerk is a fall of half a g between readings
}
