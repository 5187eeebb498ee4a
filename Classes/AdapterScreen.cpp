/*
 * Maps a fixed-size layout onto whatever frame the game runs in. The set-up step derives the
 * design resolution from the frame, then stores how far the layout sits inside it. The placement
 * methods add that stored offset or ask the director for the visible area, so set-up has to come
 * first. The other helpers work from node sizes, to scale a background or put one node beside
 * another.
 */
#include "AdapterScreen.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/GLView.h"

using engine::Director;
using engine::Size;
using engine::Vec2;

// Inside the methods the bare name finds the class's reference field, which is bound to this
// object, so the assignment in setUpScreenAdapter changes this global.
engine::Vec2 g_oOffset;

namespace {
// The widest design area the screens are laid out for (a 3:4 tablet held
// upright). A wider frame, a landscape one above all, shows this portrait
// area in its middle with the backdrop on both sides: the buttons stay on
// the picture and nothing from beside the layout comes into view.
constexpr double kWidestAspect = 3.0 / 4.0;
// Calm and light, from the game's palette, so the sides read as a frame
// around the picture and not as a hole in it.
const engine::Color4F kBackdrop(0.99f, 0.91f, 0.80f, 1.0f);
}  // namespace

AdapterScreen* AdapterScreen::getInstance() {
  static AdapterScreen* instance = new AdapterScreen();
  return instance;
}

void AdapterScreen::setUpScreenAdapter(float width, float height) {
  Director* director = Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  Size frame = view ? view->getFrameSize() : Size(width, height);
  // Double precision so that the layout side comes out exact (720, not 719.99994).
  double scaleX = double(frame.width) / width;
  double scaleY = double(frame.height) / height;
  // The smaller scale lets the whole layout fit: a 1536 × 2048 frame gives 2.4 and 2.133, and
  // dividing by 2.133 makes the design area 720 × 960.
  double scale = scaleX > scaleY ? scaleY : scaleX;
  double designW = frame.width / scale, designH = frame.height / scale;
  // A 1920 × 1080 frame comes to about 1707 × 960 here and is cut to 720 × 960, still wider than
  // the 640 layout.
  if (designW > designH * kWidestAspect) designW = designH * kWidestAspect;
  director->setDesignResolutionSize(float(designW), float(designH),
                                    engine::ResolutionPolicy::SHOW_ALL);
  director->setBackdropColor(kBackdrop);

  Size win = director->getWinSize();
  // The surplus is split evenly, 40 units a side for a 720 wide design area. The window size is
  // read after the new resolution is set.
  g_oOffset = Vec2((win.width - width) / 2, (win.height - height) / 2);

  Size visible = director->getVisibleSize();
  Vec2 origin = director->getVisibleOrigin();
  // One line for a bug report; the full block for a developer.
  engine::log("AdapterScreen: frame %gx%g, design %gx%g, layout offset %g,%g", frame.width,
              frame.height, win.width, win.height, g_oOffset.x, g_oOffset.y);
  const std::string rule(37, '=');
  engine::logDebug("%s", rule.c_str());
  engine::logDebug("frameSize:width=%f,height=%f", frame.width, frame.height);
  engine::logDebug("winSize:width=%f,height=%f", win.width, win.height);
  engine::logDebug("g_oOffset:x=%f,y=%f", g_oOffset.x, g_oOffset.y);
  engine::logDebug("visibleSize:width=%f,height=%f", visible.width, visible.height);
  engine::logDebug("orginPoint:x=%f,y=%f", origin.x, origin.y);
  engine::logDebug("%s", rule.c_str());
}

void AdapterScreen::setExactPosition(engine::Node* node, float x, float y, const Vec2& anchor,
                                     BorderType horizontal, BorderType vertical) {
  if (!node) return;
  Director* director = Director::getInstance();
  Vec2 origin = director->getVisibleOrigin();
  Size visible = director->getVisibleSize();

  // Right and top values count inwards from the edge: with 720 visible from origin 0, x = 18
  // becomes 702, and a negative x lands outside.
  if (horizontal & kBorderNone)
    x += g_oOffset.x;
  else if (horizontal & kBorderLeft)
    x = origin.x + x;
  else if (horizontal & kBorderRight)
    x = origin.x + visible.width - x;

  if (vertical & kBorderNone)
    y += g_oOffset.y;
  else if (vertical & kBorderBottom)
    y = origin.y + y;
  else if (vertical & kBorderTop)
    y = origin.y + visible.height - y;

  node->setAnchorPoint(anchor);
  node->setPosition(Vec2(x, y));
}

Vec2 AdapterScreen::getExactPostion(const Vec2& point) { return point + g_oOffset; }

void AdapterScreen::coverVisibleArea(engine::Node* node) {
  if (!node) return;
  const Size& content = node->getContentSize();
  if (content.width <= 0 || content.height <= 0) return;
  Size visible = Director::getInstance()->getVisibleSize();
  // The larger ratio covers both axes and the other axis overhangs: a 640 × 960 picture on a 640 ×
  // 1138 area is scaled by about 1.185.
  float scale = std::max({1.0f, visible.width / content.width, visible.height / content.height});
  node->setScale(scale);
}

Vec2 AdapterScreen::getRealPosition(float x, float y, bool top, bool bottom, bool left,
                                    bool right) {
  Director* director = Director::getInstance();
  Vec2 origin = director->getVisibleOrigin();
  Size visible = director->getVisibleSize();
  Vec2 p;
  // Unlike in setExactPosition, x stays a coordinate of the 960 wide layout when pinned right:
  // with 1100 visible from origin 0, 900 becomes 1040, still 60 from the edge.
  if (left)
    p.x = x + origin.x;
  else if (right)
    p.x = x + origin.x + visible.width - 960;
  else
    p.x = x + g_oOffset.x;
  if (bottom)
    p.y = y + origin.y;
  else if (top)
    p.y = y + origin.y + visible.height - 640;
  else
    p.y = y + g_oOffset.y;
  return p;
}

Vec2 AdapterScreen::setPositionByNode(engine::Node* node, engine::Node* ref, float gap,
                                      kRelativeLocationType type) {
  if (!node || !ref) return Vec2::ZERO;
  Vec2 r = ref->getPosition();
  Vec2 ra = ref->getAnchorPoint();
  Size rs = ref->getContentSize();
  Vec2 na = node->getAnchorPoint();
  Size ns = node->getContentSize();
  Vec2 p;
  // With ref at x = 300 and 100 wide, node 40 wide, both anchored in the middle, and a gap of 10,
  // x is 250 - 20 - 10 = 220. The other axis copies ref's position, so there the anchors line up,
  // not the centres.
  if (type & kRelativeLeft) {
    p = Vec2((r.x - ra.x * rs.width) - (1 - na.x) * ns.width - gap, r.y);
  } else if (type & kRelativeTop) {
    p = Vec2(r.x, r.y + (1 - ra.y) * rs.height + na.y * ns.height + gap);
  } else if (type & kRelativeRight) {
    p = Vec2(r.x + (1 - ra.x) * rs.width + na.x * ns.width + gap, r.y);
  } else if (type & kRelativeBottom) {
    p = Vec2(r.x, (r.y - ra.y * rs.height) - (1 - na.y) * ns.height - gap);
  }
  node->setPosition(p);
  return p;
}

Vec2 AdapterScreen::getCenterFromNode(engine::Node* node, int dx, int dy) {
  if (!node) return Vec2(float(dx), float(dy));
  const Size& s = node->getContentSize();
  return Vec2(s.width / 2 + dx, s.height / 2 + dy);
}

void place(engine::Node* node, float x, float y, const Vec2& anchor, BorderType horizontal,
           BorderType vertical) {
  AdapterScreen::getInstance()->setExactPosition(node, x, y, anchor, horizontal, vertical);
}
