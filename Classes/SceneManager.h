// The only place that changes screens.
//
// Every enter operation builds a brand-new screen through its static scene()
// and replaces the running screen with a 1 s fade through white; the eat
// screen alone is pushed (showScene) so that its back button can pop back to
// the decoration screen below. Add one short enter function per screen.
//
// One change at a time: while a fade runs, a request for another screen is
// dropped (the screen is not even built), except the way home, which the
// player asked for last and which wins over the change under way.
//
// A screen that cannot be set up (its create() fails) is logged and the
// home screen is shown instead, never an empty screen.
#pragma once
#include "SingleTon.h"

namespace engine {
class Scene;
}

class SceneManager : public SingleTon<SceneManager> {
 public:
  void enterLoadingScene();  // the first running scene, no transition
  void enterHomeScene();
  void enterDecorationScene();
  void enterEatScene();  // pushed above the decoration screen (showScene)
  void enterChooseBreadScene();
  void enterCutBreadScene();
  void enterChooseMeatScene();
  void enterFryMeatScene();
  void enterFavScene();

  // Pops every scene above the bottom one, then enterHomeScene.
  void popToRootScene();
  void popScene();  // immediate, no transition

  // Without a running scene both run the scene at once.
  void replaceScene(engine::Scene* scene);
  void showScene(engine::Scene* scene);  // push with the fade

 private:
  friend class SingleTon<SceneManager>;
  SceneManager() = default;
  using Factory = engine::Scene* (*)();
  // Builds and shows the screen unless a change is under way.
  void enter(Factory factory, bool push, const char* name);
  static engine::Scene* build(Factory factory);
  static bool changing();
  // The 1 s fade through white to `scene`, pushed or replacing.
  static void fadeTo(engine::Scene* scene, bool push);
};
