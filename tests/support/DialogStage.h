// A running screen for framework tests on the real headless GL view: the
// screen adapter set up for the chosen frame, the game's search paths, and
// taps aimed at nodes through the platform input path.
#pragma once
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "Dialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/GameTestSupport.h"
#include "support/Harness.h"

namespace game_test {

// Remembers every answer it is given.
class AnswerLog : public DialogCallback {
 public:
  void onNegativeClick(void* code) override { answers.push_back("no " + text(code)); }
  void onPositiveClick(void* code) override { answers.push_back("yes " + text(code)); }
  static std::string text(void* code) { return std::to_string(reinterpret_cast<intptr_t>(code)); }
  std::vector<std::string> answers;
};

class Stage {
 public:
  explicit Stage(engine::Size frame = engine::Size(640, 960)) : h(frame) {
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    engine::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    h.step();
  }
  ~Stage() {
    engine::setLogSink(nullptr);
    engine::setDebugLog(false);
    engine::Director::getInstance()->reset();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // A node's point (its own coordinates) in the 640 × 960 layout area.
  static engine::Vec2 layoutPoint(engine::Node* node, const engine::Vec2& local) {
    return node->convertToWorldSpace(local) - g_oOffset;
  }
  static engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return layoutPoint(node, engine::Vec2(s.width / 2, s.height / 2));
  }
  void tapNode(engine::Node* node) {
    engine::Vec2 p = centreOf(node);
    h.tap(p.x, p.y);
  }
  // Collects the engine's log lines until stopLog(); with `debug`, the
  // debug level's lines too.
  void startLog(bool debug = false) {
    lines.clear();
    engine::setDebugLog(debug);
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  void stopLog() {
    engine::setLogSink(nullptr);
    engine::setDebugLog(false);
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }

  RestoreDesign restore;
  testing_support::Harness h;
  engine::Scene* scene = nullptr;
  engine::Layer* layer = nullptr;
  std::vector<std::string> lines;
};

inline Dialog* pictureDialog(int code, int buttons, const char* content = "dialog/text_4.png") {
  return Dialog::create(reinterpret_cast<void*>(intptr_t(code)), buttons, kDialogPortrait, 0.7f,
                        0.3f, true, engine::Sprite::create(content));
}

}  // namespace game_test
