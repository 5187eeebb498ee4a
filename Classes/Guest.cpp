/*
 * Runs a character's poses, sounds and small movements as tagged actions on one sprite. Each
 * reaction hands a list of timed pictures to play(), which ends on the idle picture, and some add
 * a hop or a lean. Poses, sway and hop carry separate tags, so a new reaction replaces the running
 * poses while the sway carries on. m_sPose names the picture last set, and blink() and munch()
 * read it to decide what to do.
 */
#include "Guest.h"

#include <vector>

#include "SoundPlayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchRule.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

// Actions on the body, told apart so that one never stops another.
enum ActionTag { kPoseTag = 1, kSwayTag, kHopTag };
const char* const kBlinkKey = "blink";
constexpr float kBlinkEvery = 3.1f, kBlinkFor = 0.14f;
// The head in the picture's own coordinates (y up): where a tap giggles.
const Vec2 kHeadCentre(130, 182);
// Measured in a straight line from the centre: a touch 60 across and 60 up is about 84.9 away and
// just misses.
constexpr float kHeadRadius = 84;

std::string pictureOf(const std::string& pose) { return "guest/guest_" + pose + ".png"; }

}  // namespace

Guest* Guest::create() { return createAutoreleased<Guest>(); }

Guest::~Guest() {
  // Gives back the reference taken by retain() in init(). The pointer is still null if init()
  // failed before making the listener.
  if (m_pListener) m_pListener->release();
}

bool Guest::init() {
  if (!Node::init()) return false;
  m_pBody = Sprite::create(pictureOf("idle"));
  if (!m_pBody) return false;
  m_sPose = "idle";
  const Size size = m_pBody->getContentSize();
  setContentSize(size);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);
  // Sways about its seat, not about its middle.
  m_pBody->setAnchorPoint(Vec2(0.5f, 0.05f));
  // With the anchor at 5% of the height, this lays the body exactly over the node's own box.
  // bounce() returns it to the same point.
  m_pBody->setPosition(size.width / 2, size.height * 0.05f);
  addChild(m_pBody);

  m_pListener = EventListenerTouchOneByOne::create();
  m_pListener->retain();
  m_pListener->setSwallowTouches(false);
  m_pListener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!isNodeShown(m_pBody)) return false;
    if (isOnHead(touch->getLocation()))
      giggle();
    else if (onTouchBeside)
      onTouchBeside();
    return false;  // only listened to
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener,
                                                                                        this);
  return true;
}

void Guest::onEnter() {
  Node::onEnter();
  // A node can enter a scene more than once, so the old sway goes first; two would fight over the
  // rotation.
  m_pBody->stopActionByTag(kSwayTag);
  auto* sway = RepeatForever::create(Sequence::create({
      EaseSineInOut::create(RotateTo::create(1.7f, 3.0f)),
      EaseSineInOut::create(RotateTo::create(1.7f, -3.0f)),
  }));
  sway->setTag(kSwayTag);
  m_pBody->runAction(sway);
  schedule([this](float) { blink(); }, kBlinkEvery, kBlinkKey);
}

bool Guest::isOnHead(const Vec2& world) const {
  // The body's own space takes in its sway, hop and scale, so the head circle moves with the
  // picture.
  Vec2 local = m_pBody->convertToNodeSpace(world);
  return local.distance(kHeadCentre) <= kHeadRadius;
}

Vec2 Guest::getHeadInWorld() const { return m_pBody->convertToWorldSpace(kHeadCentre); }

void Guest::setPose(const std::string& pose) {
  if (pose == m_sPose) return;
  // The name changes only when the picture did, so the two stay in step.
  if (m_pBody->setTexture(pictureOf(pose))) m_sPose = pose;
}

void Guest::idle() { setPose("idle"); }

void Guest::blink() {
  // The pose alone is not enough: wave() shows idle between its waves, and a blink there would cut
  // it short through play().
  if (m_sPose != "idle" || m_pBody->getActionByTag(kPoseTag)) return;
  play({{"blink", kBlinkFor}}, nullptr);
}

// Builds picture, wait, picture, wait, then idle. Stopping the earlier sequence also drops its
// closing idle, so each new one brings its own. For cheer(), 1.1 + 1.3 means idle after 2.4 s.
void Guest::play(std::initializer_list<Step> steps, const char* sound) {
  m_pBody->stopActionByTag(kPoseTag);
  std::vector<ActionInterval*> seq;
  for (const Step& s : steps) {
    // The callback owns this copy, as it runs after play() has returned.
    std::string pose = s.pose;
    seq.push_back(CallFunc::create([this, pose] { setPose(pose); }));
    seq.push_back(DelayTime::create(s.seconds));
  }
  seq.push_back(CallFunc::create([this] { idle(); }));
  auto* action = Sequence::create(seq);
  action->setTag(kPoseTag);
  m_pBody->runAction(action);
  if (sound) SoundPlayer::getInstance()->playEffect(sound);
}

// A little hop (or a lean towards the table when negative), back to its seat.
void Guest::bounce(float height) {
  m_pBody->stopActionByTag(kHopTag);
  const Size size = getContentSize();
  // MoveBy starts from wherever the body is, so without this reset a hop cut halfway would leave
  // it off its seat.
  m_pBody->setPosition(size.width / 2, size.height * 0.05f);
  auto* hop = Sequence::create({
      EaseSineOut::create(MoveBy::create(0.18f, Vec2(0, height))),
      EaseSineIn::create(MoveBy::create(0.18f, Vec2(0, -height))),
  });
  hop->setTag(kHopTag);
  m_pBody->runAction(hop);
}

// The pose lasts as long as the swell: 0.3 s up, 0.6 held, 0.3 down.
void Guest::leanIn() {
  play({{"lean", 1.2f}}, nullptr);
  m_pBody->stopActionByTag(kHopTag);
  auto* lean = Sequence::create({
      EaseSineOut::create(ScaleTo::create(0.3f, 1.08f)),
      DelayTime::create(0.6f),
      EaseSineInOut::create(ScaleTo::create(0.3f, 1.0f)),
  });
  lean->setTag(kHopTag);
  m_pBody->setScale(1.0f);
  m_pBody->runAction(lean);
}

bool Guest::isFussyAbout(int category, int index) {
  // Onions (white and red) and black olives: a funny face, never a no.
  return category == 3 && (index == 4 || index == 5 || index == 9);
}

void Guest::reactToFilling(int category, int index) {
  if (isFussyAbout(category, index)) {
    play({{"hmm", 1.3f}}, "guest_hmm.mp3");
    return;
  }
  play({{"cheer", 0.9f}}, "guest_yay.mp3");
  bounce(18);
}

void Guest::munch() {
  // A bite during the chewing restarts the poses without starting the sound again; from the lick
  // on, the sound plays anew.
  const bool chewing = m_sPose == "chomp" || m_sPose == "chew";
  play({{"chomp", 0.14f}, {"chew", 0.14f}, {"chomp", 0.14f}, {"chew", 0.14f}, {"lick", 0.5f}},
       chewing ? nullptr : "guest_munch.mp3");
}

void Guest::slurp() { play({{"slurp", 0.9f}, {"lick", 0.4f}}, "guest_slurp.mp3"); }

void Guest::cheer() {
  play({{"cheer", 1.1f}, {"pat", 1.3f}}, "guest_yay.mp3");
  bounce(24);
}

void Guest::giggle() {
  play({{"giggle", 0.9f}}, "guest_giggle.mp3");
  bounce(8);
}

void Guest::wave() {
  play({{"wave", 0.3f}, {"idle", 0.1f}, {"wave", 0.3f}, {"idle", 0.1f}, {"wave", 0.5f}},
       "guest_bye.mp3");
}
