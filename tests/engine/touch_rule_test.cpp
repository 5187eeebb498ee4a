// The rule that a control takes a touch only where it is seen, through the
// dispatcher: a back target of 100 × 100 at the origin, asking the rule in
// its began, and whatever lies over it.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchRule.h"
#include "platform/shell/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TouchRuleTest : public EngineFixture {
 protected:
  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A listener on the node that takes what the rule allows in the node's
  // content rectangle (or the whole screen for a blocker).
  EventListenerTouchOneByOne* target(Node* node, bool swallow, bool blocker, int* claims) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->touchArea = [node, blocker] {
      const Size& s = node->getContentSize();
      return blocker ? TouchArea{} : TouchArea{node, Rect(0, 0, s.width, s.height)};
    };
    l->onTouchBegan = [l, claims](Touch* t, Event*) {
      bool seen = isTouchSeenAt(l, t->getLocation());
      if (seen && claims) ++*claims;
      return seen;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  // A front node that would take the touch but declines it now, as a
  // disabled button does.
  void decline(EventListenerTouchOneByOne* l) {
    l->onTouchBegan = [](Touch*, Event*) { return false; };
  }
  Node* box(float x, float y, float w, float h, int z, Node* parent = nullptr) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setPosition(Vec2(x, y));
    if (parent)
      parent->addChild(n, z);
    else
      addToScene(n, z);
    return n;
  }
  void tap(const Vec2& at) {
    shell::input::touchBegan(at);
    shell::input::touchEnded(at);
  }
};

TEST_F(TouchRuleTest, HiddenItselfOrByAParentOrClearTakesNothing) {
  Node* holder = box(0, 0, 200, 200, 1);
  Node* back = box(0, 0, 100, 100, 0, holder);
  int claims = 0;
  target(back, true, false, &claims);
  struct Case {
    const char* what;
    bool holderVisible, backVisible;
    uint8_t opacity;
    int claims;
  } cases[] = {
      {"shown", true, true, 255, 1},
      {"hidden", true, false, 255, 0},
      {"parent hidden", false, true, 255, 0},
      {"clear", true, true, 0, 0},
      {"faint", true, true, 1, 1},
  };
  for (const Case& c : cases) {
    holder->setVisible(c.holderVisible);
    back->setVisible(c.backVisible);
    back->setOpacity(c.opacity);
    claims = 0;
    tap(Vec2(50, 50));
    EXPECT_EQ(claims, c.claims) << c.what;
  }
}

TEST_F(TouchRuleTest, ATargetInFrontThatDeclinesStillCoversWhatIsBehind) {
  Node* back = box(0, 0, 100, 100, 1);
  int claims = 0;
  target(back, true, false, &claims);
  Node* front = box(40, 40, 100, 100, 2);
  decline(target(front, true, false, nullptr));
  tap(Vec2(50, 50));  // under the front one
  EXPECT_EQ(claims, 0);
  tap(Vec2(20, 20));  // beside it
  EXPECT_EQ(claims, 1);
  front->setVisible(false);  // not drawn: covers nothing
  tap(Vec2(50, 50));
  EXPECT_EQ(claims, 2);
}

TEST_F(TouchRuleTest, WhatCoversIsASwallowingTargetOrABlockerInSight) {
  struct Case {
    const char* what;
    bool swallow, blocker;
    uint8_t opacity;
    bool covers;
  } cases[] = {
      {"swallowing target", true, false, 255, true},
      {"target that lets touches through", false, false, 255, false},
      {"clear picture", true, false, 0, false},
      {"clear blocker (a lock)", true, true, 0, true},
  };
  for (const Case& c : cases) {
    Node* back = box(0, 0, 100, 100, 1);
    int claims = 0;
    target(back, true, false, &claims);
    Node* front = box(0, 0, 100, 100, 2);
    front->setOpacity(c.opacity);
    decline(target(front, c.swallow, c.blocker, nullptr));
    tap(Vec2(50, 50));
    EXPECT_EQ(claims, c.covers ? 0 : 1) << c.what;
    back->removeFromParent();
    front->removeFromParent();
  }
}

TEST_F(TouchRuleTest, AreasAreMeasuredAsTurnedAndScaledOnTheScreen) {
  Node* parent = box(300, 300, 10, 10, 1);
  parent->setScale(2);
  Node* n = box(0, 0, 40, 60, 0, parent);
  n->setRotation(90);
  Size sides = touchAreaSides(TouchArea{n, Rect(0, 0, 40, 60)});
  EXPECT_NEAR(sides.width, 80, 1e-3);
  EXPECT_NEAR(sides.height, 120, 1e-3);
  EXPECT_NEAR(screenScaleOf(n), 2, 1e-4);
  EXPECT_FALSE(touchAreaContains(TouchArea{n, Rect(0, 0, 0, 60)}, Vec2(300, 300)))
      << "an empty area holds nothing";
}

}  // namespace
