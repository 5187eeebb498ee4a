#include "AppFactory.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"

namespace desktop {
namespace {
// Shown until the game's own start-up is wired in.
class EngineTestApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    using namespace engine;
    Director* d = Director::getInstance();
    Size frame = d->getFrameSize();
    float scale = std::min(frame.width / 640, frame.height / 960);
    d->setDesignResolutionSize(frame.width / scale, frame.height / scale, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 125, 1, 255)));
    LayerColor* square = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
    square->setIgnoreAnchorPointForPosition(false);
    square->setAnchorPoint(Vec2(0.5f, 0.5f));
    square->setPosition(d->layoutToDesign(Vec2(320, 480)));
    square->runAction(RepeatForever::create(RotateBy::create(4, 360)));
    scene->addChild(square);
    d->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
  void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};
}  // namespace

engine::Application* makeApplication() { return new EngineTestApp(); }

}  // namespace desktop
