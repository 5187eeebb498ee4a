// Action timing at 60 frames per second, reverses, pause and resume.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "support/EngineFixture.h"

using namespace engine;

// Each test puts a node in the fixture's scene, gives it actions and then advances the loop by a
// counted number of frames, so a duration turns directly into a step count: 0.5 s is 30 steps.
// Checks sit right before and right on the frame where something is due, which catches both early
// and late endings. Nothing here depends on real time.
class ActionsTest : public EngineFixture {};

TEST_F(ActionsTest, IntervalActionsReachExactEndValuesAtTheirDuration) {
  Node* n = addToScene(Node::create());
  n->setPosition(10, 20);
  n->runAction(MoveBy::create(1.0f, Vec2(100, -50)));
  n->runAction(RotateBy::create(1.0f, 90));
  n->runAction(ScaleTo::create(1.0f, 2.5f));
  // One frame short of the end: x is about 10 + 100 * 59/60 = 108.3, and all three actions must
  // still be running.
  step(59);
  EXPECT_LT(n->getPositionX(), 110);
  EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
  step(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 110);
  EXPECT_FLOAT_EQ(n->getPositionY(), -30);
  EXPECT_FLOAT_EQ(n->getRotation(), 90);
  EXPECT_FLOAT_EQ(n->getScale(), 2.5f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The callbacks are due after 15, 45 and 65 frames. Time lost at a boundary between two actions
// would push every later mark back.
TEST_F(ActionsTest, SequenceHandsLeftoverTimeOnSoStepsAddUpExactly) {
  Node* n = addToScene(Node::create());
  std::vector<unsigned> calledAt;
  auto mark = [&] { calledAt.push_back(Director::getInstance()->getTotalFrames()); };
  unsigned start = Director::getInstance()->getTotalFrames();
  n->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create(mark),
                                 MoveTo::create(0.5f, Vec2(50, 0)), CallFunc::create(mark),
                                 DelayTime::create(1.0f / 3), CallFunc::create(mark)}));
  step(120);
  ASSERT_EQ(calledAt.size(), 3u);
  // Frame k of the loop has counted k-1 frames before it; 0.25 s = 15 frames.
  EXPECT_EQ(calledAt[0] - start, 14u);
  // 0.25 s + 0.5 s = 45 frames, less the one not yet counted.
  EXPECT_EQ(calledAt[1] - start, 44u);
  // 1/3 s adds 20 frames: 65 in all, again less one.
  EXPECT_EQ(calledAt[2] - start, 64u);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

TEST_F(ActionsTest, FrameAnimationOf53FramesEndsOnTheFrameDue) {
  Sprite* s = static_cast<Sprite*>(addToScene(Sprite::create()));
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 53; ++i)
    frames.push_back(SpriteFrame::create(whiteTexture(), Rect(0, 0, 1, 1)));
  RefPtr<SpriteFrame> last(frames.back());  // outlives the finished animation
  Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 1));
  ASSERT_NE(animate, nullptr);
  EXPECT_FLOAT_EQ(animate->getDuration(), 5.3f);
  bool ended = false;
  s->runAction(Sequence::create({animate, CallFunc::create([&] { ended = true; })}));
  step(6);  // 0.1 s: the second frame is due
  EXPECT_EQ(animate->currentFrameIndex(), 1);
  // 317 frames are about 5.28 s, inside the last picture's slot (5.2 to 5.3 s), so index 52 shows
  // while the sequence still runs.
  step(317 - 6);
  EXPECT_FALSE(ended);
  EXPECT_EQ(animate->currentFrameIndex(), 52);
  step(1);  // 318 frames = 5.3 s
  EXPECT_TRUE(ended);
  // Checked through the sprite and the held frame, so animate is not touched once its sequence is
  // over.
  EXPECT_TRUE(s->isFrameDisplayed(last.get()));
}

TEST_F(ActionsTest, ReversesUndoTheirActions) {
  Node* n = addToScene(Node::create());
  n->setPosition(5, 5);
  auto* move = MoveBy::create(0.5f, Vec2(30, 40));
  auto* scale = ScaleBy::create(0.5f, 2);
  auto* seq = Sequence::create({move, scale});
  // Four halves of 0.5 s make 120 frames: move, scale, then a full second that undoes both.
  n->runAction(Sequence::create({seq, seq->reverse()}));
  step(30);
  EXPECT_FLOAT_EQ(n->getPositionX(), 35);
  step(30);
  EXPECT_FLOAT_EQ(n->getScale(), 2);
  step(60);
  EXPECT_FLOAT_EQ(n->getPositionX(), 5);
  EXPECT_FLOAT_EQ(n->getPositionY(), 5);
  EXPECT_FLOAT_EQ(n->getScale(), 1);
  // A MoveTo knows only its target, not where it began, so it has no reverse and callers must
  // expect null.
  EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
}

TEST_F(ActionsTest, EasedActionsStillEndExactly) {
  Node* n = addToScene(Node::create());
  n->runAction(EaseExponentialOut::create(MoveTo::create(0.5f, Vec2(100, 0))));
  n->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 0.8f)));
  step(15);
  // Halfway through, 1 - 2^-5 puts x near 97; a linear move would be at 50.
  EXPECT_GT(n->getPositionX(), 90);  // exponential out covers most ground early
  step(15);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  // Back-out overshoots its target before settling, so this also shows that the overshoot is gone
  // at the end.
  EXPECT_FLOAT_EQ(n->getScale(), 0.8f);
}

TEST_F(ActionsTest, PausedNodeKeepsItsActionsUntilResumed) {
  Node* n = addToScene(Node::create());
  n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  step(30);
  n->pause();
  // Longer than the whole action: if paused time counted, the move would have finished here or
  // would jump on resume.
  step(60);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  n->resume();
  step(30);
  EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  Node* n = Node::create();
  // No parent holds the node yet, so the test keeps its own reference through the frames below and
  // drops it once the scene has the node.
  n->retain();
  n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
  step(60);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  addToScene(n);
  n->release();
  step(30);
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceEndsItSafely) {
  Node* n = addToScene(Node::create());
  bool after = false;
  n->runAction(Sequence::create(
      {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
  step(10);
  // Asked of the scene, because n may no longer exist after removing itself at 0.1 s (frame 6).
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
}

TEST_F(ActionsTest, RepeatForeverAndBlinkKeepTime) {
  Node* n = addToScene(Node::create());
  int count = 0;
  n->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++count; })})));
  Node* b = addToScene(Node::create());
  b->runAction(Blink::create(1.0f, 4));
  step(15);
  bool sawHidden = false;
  // Stepped singly, since a hidden phase that begins and ends within one larger step would go
  // unseen.
  for (int i = 0; i < 45; ++i) {
    step(1);
    sawHidden = sawHidden || !b->isVisible();
  }
  step(240);
  // 15 + 45 + 240 = 300 frames, or 5 s at one call per 0.5 s; time lost on each round would cost
  // the tenth call.
  EXPECT_EQ(count, 10);
  EXPECT_TRUE(sawHidden);
  EXPECT_TRUE(b->isVisible());
}
