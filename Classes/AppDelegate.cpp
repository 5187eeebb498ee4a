/*
 * Starts the game and ties it to the app's life cycle. The start sequence depends on its order: a
 * window, the design resolution taken from that window's frame, the search paths, and last the
 * loading scene, which builds on them. Leaving and returning to the foreground are a matched pair
 * that stop and restart the frame loop and the music.
 */
#include "AppDelegate.h"

#include "AdapterScreen.h"
#include "Language.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/GLView.h"

using engine::Director;

// Built on the first call and kept, so the returned reference stays valid for the rest of the run.
const std::vector<std::string>& AppDelegate::searchPaths() {
  // Case matters: four of the meat folders begin with a capital letter.
  static const std::vector<std::string> paths = {
      "fonts",
      "sounds",
      "images",
      "images/ui",
      "images/loading",
      "images/home",
      "images/dialog",
      "images/fav",
      "images/category",
      "images/dec",
      "images/chooseBread",
      "images/chooseMeat",
      "images/fryMeat",
      "images/fryMeat/bacon",
      "images/fryMeat/beef",
      "images/fryMeat/chicken_breast",
      "images/fryMeat/Chicken_Leg",
      "images/fryMeat/meat_ball",
      "images/fryMeat/pork",
      "images/fryMeat/Pork_Patty",
      "images/fryMeat/Steak",
      "images/fryMeat/T_Bone_Steak",
      "images/cutBread",
      "images/cutBread/cinnamon_swirl_bread",
      "images/cutBread/honey_oat_bread",
      "images/cutBread/italian_bread",
      "images/cutBread/italian_herb_cheese_bread",
      "images/cutBread/parmsan_oregano_bread",
      "images/cutBread/pumpernickel",
      "images/cutBread/rye_bread",
      "images/cutBread/white_bread",
      "images/cutBread/whole_wheat_bread",
      "images/category/bg",
      "images/category/cheese",
      "images/category/drink",
      "images/category/meat",
      "images/category/vegetable",
      "images/category/icon_bg",
      "images/category/icon_cheese",
      "images/category/icon_drink",
      "images/category/icon_meat",
      "images/category/icon_vegetable",
  };
  return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  // A view that exists already is kept. If none can be made the start goes on, and
  // setUpScreenAdapter takes the 640 × 960 layout as the frame.
  if (!director->getOpenGLView()) {
    if (engine::GLView* view = engine::GLView::create("Plattery", engine::Size(640, 960)))
      director->setOpenGLView(view);
  }
  // Screens copy the visible size and origin when they are initialised, and the offset is computed
  // just this once, so this must come before the first scene.
  AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);
  Language::apply();  // the search paths, the language's own folders first
  // Words in a notice must show even when the display font is damaged.
  engine::Label::setFallbackFont("fonts/fallback.ttf");
  SceneManager::getInstance()->enterLoadingScene();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  SoundPlayer::getInstance()->pauseBackGroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  SoundPlayer::getInstance()->resumeBackGroundMusic();
}
