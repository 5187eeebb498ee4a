#include "HandTip.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

ActionInterval* handTipBreath(const std::function<void()>& done) {
  ActionInterval* breathe =
      Sequence::create({ScaleTo::create(1.1f, 1.2f), ScaleTo::create(1.1f, 1.0f)});
  return Sequence::create({
      FadeIn::create(0.25f),
      Repeat::create(breathe, 2),
      FadeOut::create(0.2f),
      CallFunc::create(done),
  });
}

ActionInterval* handTipStroke(const Vec2& stroke, const std::function<void()>& done) {
  ActionInterval* saw = Sequence::create({EaseSineInOut::create(MoveBy::create(0.6f, stroke)),
                                          EaseSineInOut::create(MoveBy::create(0.6f, -stroke))});
  return Sequence::create({
      FadeIn::create(0.25f),
      Repeat::create(saw, 2),
      FadeOut::create(0.2f),
      CallFunc::create(done),
  });
}
