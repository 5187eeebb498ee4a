// Every screen's touch targets, walked on the road of one sandwich
// (roads/sandwich.script through the desktop's start-up, the script
// runner's input and real content), then the grown-ups' gate and panel.
// At each screen come to rest:
//
// - every target a child uses (each touch listener's area, each item of a
//   menu or grid, a selected filling's handle) is measured in layout units
//   and must be at least kMinTouchSide on its smaller side;
// - every touchable node is probed through the dispatcher: a touch where it
//   is hidden (itself or a parent invisible, or itself clear) or where a
//   target drawn in front of it covers it must not reach it. During a probe
//   only the node under test answers its listener; every other listener
//   declines (as a disabled button in front does), so the rule is what
//   keeps the touch away.
//
// The measurements are written as a table (screen, target, area, passes) to
// $PLATTERY_TEST_SHOTS/touch-targets.md, or to the harness's temporary
// directory; the README's table of touch targets is that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "FavoriteLayer.h"
#include "GameData.h"
#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "HomeLayer.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/desktop/Script.h"
#include "platform/shell/AppFactory.h"
#include "support/GameTestSupport.h"
#include "utils/FillMaterialModel.h"
#include "utils/KDGridView.h"
#include "utils/KnifeSprite.h"
#include "utils/MyPageView.h"
#include "utils/ToolSprite.h"
#include "utils/TouchTarget.h"

using namespace engine;
using desktop::HookSays;
using desktop::ScriptCommand;
using testing_support::Harness;

namespace {

// The road's points where a screen is at rest, and what the table calls it.
const std::map<std::string, std::string> kScreens = {
    {"02-home", "home"},
    {"03-choose-bread", "choose bread"},
    {"04-cut-bread", "cut bread"},
    {"05-choose-meat", "choose meat"},
    {"06a-pouring", "fry meat: pouring"},
    {"06b-flip-lesson", "fry meat: the flip lesson"},
    {"06-fry-meat", "fry meat: frying"},
    {"fillings", "decoration: a filling selected"},
    {"07-decorate", "decoration: a drink"},
    {"08b-bitten", "eat"},
    {"09-eat-again", "eat: eat again"},
    {"10-favourite", "dialog: keep it?"},
    {"10b-kept", "notice: kept"},
    {"12-favourites", "favourites"},
    {"12b-viewer", "favourites: the picture"},
    {"editing", "favourites: edit mode"},
    {"13-delete", "dialog: delete it?"},
    {"14-deleted", "favourites: empty, in edit mode"},
};

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A picture's name with its numbers as '#', so that a row of like targets
// is one line of the table.
std::string kindOf(std::string name) {
  std::string out;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      out += c;
    else if (out.empty() || out.back() != '#')
      out += '#';
  return out;
}

std::string pictureName(Node* node) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!sprite || !sprite->getTexture()) return "";
  return kindOf(baseName(TextureCache::getInstance()->keyOfTexture(sprite->getTexture())));
}

// What the node shows: its own picture, else its first child's (a menu
// item shows its picture as a child).
std::string pictureOf(Node* node) {
  std::string own = pictureName(node);
  if (!own.empty()) return own;
  for (Node* child : node->getChildren()) {
    std::string name = pictureName(child);
    if (!name.empty()) return name;
  }
  return "";
}

std::string nameOf(Node* node) {
  if (dynamic_cast<FillMaterialModel*>(node)) return "a filling";
  if (dynamic_cast<MyPageView*>(node)) return "the pages (swipe, tap a card)";
  if (dynamic_cast<KnifeSprite*>(node)) return "the knife";
  if (auto* grid = dynamic_cast<KDGridView*>(node ? node->getParent() : nullptr))
    return "grid of " + std::to_string(int(grid->getContentSize().width)) + " × " +
           std::to_string(int(grid->getContentSize().height));
  std::string picture = pictureOf(node);
  if (!picture.empty()) return picture;
  const char* kind = dynamic_cast<Layer*>(node) ? "panel" : "node";
  return std::string(kind) + " of " + std::to_string(int(node->getContentSize().width)) + " × " +
         std::to_string(int(node->getContentSize().height));
}

struct Target {
  std::string name;
  TouchArea area;
  Node* node = nullptr;  // what is drawn for it
  int rank = -1;         // in drawing order
};

// The middle of what the node shows, in world coordinates.
Vec2 pictureMiddle(Node* node) {
  const Size& s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

bool pictureHolds(Node* node, const Vec2& world) {
  const Size& s = node->getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(world));
}

struct Row {
  std::string screen, target;
  Size sides;
};

class TouchTargets : public ::testing::Test {
 protected:
  void TearDown() override {
    resetPlayState();
    Harness::removeTree(shots);
  }

  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // The listeners a new touch would visit that stand for something drawn.
  std::vector<EventListenerTouchOneByOne*> touchables() {
    std::vector<EventListenerTouchOneByOne*> out;
    for (EventListenerTouchOneByOne* l : dispatcher()->touchListenersInOrder())
      if (l->sceneGraphNode() && l->touchArea) out.push_back(l);
    return out;
  }

  bool onScreen(const Vec2& world) const {
    Director* d = Director::getInstance();
    Rect visible(d->getVisibleOrigin(), d->getVisibleSize());
    return visible.containsPoint(world);
  }

  // Whether a target drawn after the node takes touches at its area's
  // middle (a gate or a dialog over the screen): then it is not the
  // child's to tap now.
  bool coveredInFront(Node* node, const TouchArea& area, const std::map<const Node*, int>& order) {
    const Rect& r = area.rect;
    Vec2 mid = area.space->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY()));
    auto rank = [&](const Node* n) {
      auto it = order.find(n);
      return it == order.end() ? -1 : it->second;
    };
    for (EventListenerTouchOneByOne* l : touchables()) {
      Node* front = l->sceneGraphNode();
      if (front == node || rank(front) <= rank(node) || !l->isSwallowTouches()) continue;
      TouchArea cover = l->touchArea();
      bool shown = cover.space ? isNodeShown(front) : isNodeInSight(front);
      if (shown && touchAreaContains(cover, mid)) return true;
    }
    return false;
  }

  // What a child can tap on this screen, as it is now.
  std::vector<Target> targets() {
    std::map<const Node*, int> order;
    int next = 0;
    engine::numberInDrawingOrder(h.runningScene(), order, next);
    std::vector<Target> out;
    for (EventListenerTouchOneByOne* l : touchables()) {
      TouchArea area = l->touchArea();
      if (!area.space || !isNodeShown(l->sceneGraphNode())) continue;  // blockers, hidden
      if (area.rect.size.width <= 0) continue;                         // takes no touch now
      Node* node = l->sceneGraphNode();
      if (coveredInFront(node, area, order)) continue;
      out.push_back({nameOf(node), area, node, order[node]});
      if (auto* item = dynamic_cast<FillMaterialModel*>(node))
        if (item->isTipsShown())
          out.push_back({"the filling's handle",
                         {item, item->zoomArea()},
                         item->getZoomBtn(),
                         order[item->getZoomBtn()]});
    }
    std::vector<Menu*> menus;
    collect(h.runningScene(), menus);
    for (Menu* menu : menus)
      for (Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !isNodeShown(item) || !item->isEnabled()) continue;
        Rect r = item->getTouchRect();
        if (!onScreen(item->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY())))) continue;
        if (coveredInFront(item, {item, r}, order)) continue;
        out.push_back({pictureOf(item), {item, r}, item, order[item]});
      }
    return out;
  }
  void collect(Node* node, std::vector<Menu*>& menus) {
    if (!node || !node->isVisible()) return;
    if (auto* menu = dynamic_cast<Menu*>(node)) menus.push_back(menu);
    for (Node* child : node->getChildren()) collect(child, menus);
  }

  void measure(const std::string& screen) {
    std::vector<Target> found = targets();
    EXPECT_FALSE(found.empty()) << screen << ": nothing to touch";
    for (const Target& t : found) {
      Size sides = touchAreaSides(t.area);
      EXPECT_GE(std::min(sides.width, sides.height), kMinTouchSide - 0.01f)
          << screen << ": " << t.name << " takes touches in " << sides.width << " × "
          << sides.height;
      rows.push_back({screen, t.name, sides});
    }
    // A hit area grown past its picture never takes a neighbour's touch: no
    // target in front reaches the middle of another's picture with more
    // than its own picture.
    for (const Target& back : found)
      for (const Target& front : found) {
        if (front.node == back.node || front.rank <= back.rank) continue;
        if (front.node == back.node->getParent() || back.node == front.node->getParent()) continue;
        Vec2 mid = pictureMiddle(back.node);
        if (!onScreen(mid) || pictureHolds(front.node, mid)) continue;
        EXPECT_FALSE(touchAreaContains(front.area, mid))
            << screen << ": " << front.name << "'s touch area takes the middle of " << back.name;
      }
  }

  // A press and release at a world point during which only `only` answers;
  // true when it claimed the touch.
  bool probe(EventListenerTouchOneByOne* only, const Vec2& world) {
    std::vector<std::pair<EventListenerTouchOneByOne*, std::function<bool(Touch*, Event*)>>> kept;
    bool claimed = false;
    for (EventListenerTouchOneByOne* l : dispatcher()->touchListenersInOrder()) {
      kept.push_back({l, l->onTouchBegan});
      auto original = l->onTouchBegan;
      if (l == only)
        l->onTouchBegan = [original, &claimed](Touch* t, Event* e) {
          claimed = original && original(t, e);
          return claimed;
        };
      else
        l->onTouchBegan = [](Touch*, Event*) { return false; };
    }
    Vec2 layout = world - g_oOffset;
    h.press(layout.x, layout.y);
    h.release();
    for (auto& [l, began] : kept) l->onTouchBegan = began;
    return claimed;
  }

  // A few points of the area, in world coordinates, on the screen.
  std::vector<Vec2> pointsOf(const TouchArea& area) {
    std::vector<Vec2> out;
    const Rect& r = area.rect;
    for (float fy : {0.5f, 0.1f, 0.9f, 0.3f, 0.7f})
      for (float fx : {0.5f, 0.1f, 0.9f, 0.3f, 0.7f}) {
        Vec2 p = area.space->convertToWorldSpace(
            Vec2(r.getMinX() + fx * r.size.width, r.getMinY() + fy * r.size.height));
        if (onScreen(p)) out.push_back(p);
      }
    return out;
  }

  // The rule, for every touchable node of the screen.
  void probeRule(const std::string& screen) {
    std::vector<EventListenerTouchOneByOne*> all = touchables();
    for (size_t i = 0; i < all.size(); ++i) {
      EventListenerTouchOneByOne* l = all[i];
      Node* node = l->sceneGraphNode();
      TouchArea area = l->touchArea();
      if (!area.space || area.rect.size.width <= 0) continue;
      std::vector<Vec2> points = pointsOf(area);
      if (points.empty()) continue;
      std::string what = screen + ": " + nameOf(node);
      if (!isNodeInSight(node)) {
        EXPECT_FALSE(probe(l, points[0])) << what << " takes a touch while hidden";
        ++hiddenProbes;
        continue;
      }
      node->setVisible(false);
      EXPECT_FALSE(probe(l, points[0])) << what << " takes a touch while made invisible";
      node->setVisible(true);
      uint8_t opacity = node->getOpacity();
      node->setOpacity(0);
      EXPECT_FALSE(probe(l, points[0])) << what << " takes a touch while clear";
      node->setOpacity(opacity);
      hiddenProbes += 2;
      if (!isNodeShown(node)) continue;
      for (size_t j = 0; j < i; ++j) {
        EventListenerTouchOneByOne* front = all[j];
        TouchArea cover = front->touchArea();
        if (!front->isSwallowTouches() || !isNodeInSight(front->sceneGraphNode())) continue;
        if (cover.space && !isNodeShown(front->sceneGraphNode())) continue;
        for (const Vec2& p : points) {
          if (!touchAreaContains(cover, p)) continue;
          EXPECT_FALSE(probe(l, p))
              << what << " takes a touch under " << nameOf(front->sceneGraphNode()) << " ("
              << typeid(*front->sceneGraphNode()).name() << ") at " << p.x << "," << p.y;
          ++coveredProbes;
          break;
        }
      }
    }
  }

  void walk(const std::string& screen) {
    SCOPED_TRACE(screen);
    measure(screen);
    probeRule(screen);
    walked.insert(screen);
  }

  // One line per kind of target and size, with the screens it is on, in the
  // order of the road.
  void writeTable() {
    struct Line {
      std::string target, screens;
      int w, h;
    };
    std::vector<Line> table;
    for (const Row& r : rows) {
      int w = int(r.sides.width + 0.5f), hgt = int(r.sides.height + 0.5f);
      std::string target = r.target.empty() ? "(picture)" : r.target;
      auto same = std::find_if(table.begin(), table.end(), [&](const Line& l) {
        return l.target == target && l.w == w && l.h == hgt;
      });
      if (same == table.end()) {
        table.push_back({target, r.screen, w, hgt});
      } else if (same->screens.size() < r.screen.size() ||
                 same->screens.compare(same->screens.size() - r.screen.size(), r.screen.size(),
                                       r.screen) != 0) {
        same->screens += ", " + r.screen;
      }
    }
    std::ostringstream out;
    out << "| Screen | Target | Takes touches in (layout units) | At least " << int(kMinTouchSide)
        << " |\n|---|---|---|---|\n";
    for (const Line& l : table)
      out << "| " << l.screens << " | " << l.target << " | " << l.w << " × " << l.h << " | "
          << (std::min(l.w, l.h) >= kMinTouchSide ? "yes" : "no") << " |\n";
    std::string path = h.shotPath("touch-targets");
    path = path.substr(0, path.size() - 4) + ".md";  // beside the shots, as a table
    std::ofstream(path) << out.str();
  }

  game_test::RestoreDesign restore_;
  Harness h{Size(640, 960), shell::makeApplication};
  std::string shots = Harness::makeTempDir("touch-shots");
  std::vector<Row> rows;
  std::set<std::string> walked;
  int hiddenProbes = 0, coveredProbes = 0;
};

TEST_F(TouchTargets, EveryScreenTakesTouchesOnlyWhereSeenAndInAFingersSize) {
  ASSERT_TRUE(h.booted());
  desktop::Script script = desktop::loadScript(PLATTERY_SOURCE_DIR "/roads/sandwich.script");
  ASSERT_EQ(script.error, "");
  desktop::ScriptEnd played =
      desktop::runScript(script, h.driver(), shots, [&](const ScriptCommand& c) {
        if (c.verb != "mark" && c.verb != "shot") return HookSays::Play;
        auto found = kScreens.find(c.word);
        if (found != kScreens.end()) walk(found->second);
        if (HasFatalFailure()) return HookSays::Stop;
        return c.verb == "mark" ? HookSays::Played : HookSays::Play;
      });
  ASSERT_EQ(played, desktop::ScriptEnd::Finished);

  // Home again, and the grown-ups' gate and panel behind the padlock.
  FavoriteLayer* gallery = game_test::screen<FavoriteLayer>(h);
  ASSERT_TRUE(gallery);
  for (ToolSprite* b : game_test::findAllIn<ToolSprite>(gallery))
    if (b->getTag() == FavoriteLayer::kTagBack && b->getParent() == gallery)
      game_test::tapCentre(h, b);
  h.wait(game_test::kFadeSeconds + 3.0f);
  HomeLayer* home = game_test::screen<HomeLayer>(h);
  ASSERT_TRUE(home);
  game_test::tapCentre(h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  h.wait(1.0f);
  ASSERT_TRUE(game_test::findIn<GrownUpsGate>(h.runningScene()));
  walk("grown-ups' gate");
  ASSERT_TRUE(game_test::answerGate(h));
  h.wait(1.0f);
  GrownUpsPanel* panel = game_test::findIn<GrownUpsPanel>(h.runningScene());
  ASSERT_TRUE(panel);
  walk("grown-ups' panel");
  game_test::tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  h.wait(0.5f);
  ASSERT_EQ(panel->getPage(), GrownUpsPanel::kPageChoices);
  walk("grown-ups' panel: choices");
  game_test::tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagPrivacy));
  h.wait(0.5f);
  ASSERT_EQ(panel->getPage(), GrownUpsPanel::kPagePrivacy);
  walk("grown-ups' panel: privacy");

  for (const auto& [point, screen] : kScreens)
    EXPECT_TRUE(walked.count(screen)) << "the road no longer passes " << point;
  EXPECT_GT(hiddenProbes, 0);
  EXPECT_GT(coveredProbes, 0);
  writeTable();
}

}  // namespace
