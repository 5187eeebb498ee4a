/*
 * Builds the nine pages from the style and moves between them for the opening's timer, for swipes
 * and for the arrows. Page view events arrive in pageViewCallback, which compares the view's page
 * with m_iLastPage: a new page is remembered and, after the opening, pulsed, while the same page
 * without movement goes on to chooseCard. Touches and arrow presses raise the lock, and that
 * callback lowers it again. The page view has to exist before the scroll timer starts, since each
 * step scrolls it.
 */
#include "ChoosePageLayer.h"

#include <algorithm>

#include "AdapterScreen.h"
#include "HandTip.h"
#include "LockScreenLayer.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;
constexpr float kScrollInterval = 0.14f;
const char* const kScrollKey = "scrollScreen";

void play(const char* sound) {
  if (sound) SingleTon<SoundPlayer>::getInstance()->playEffect(sound);
}
}  // namespace

bool ChoosePageLayer::init() { return BaseLayer::init() && initData() && initUI(); }

// No page has index -1, so the first page view event counts as a page change and cannot be taken
// for a tap.
bool ChoosePageLayer::initData() {
  m_iCurPage = kPageCount - 1;
  m_iLastPage = -1;
  m_bTouchMoved = false;
  m_bIntroScrolling = true;
  m_iTipCount = 0;
  return true;
}

bool ChoosePageLayer::initUI() {
  addLockScreenLayer(kTopZ);

  Sprite* background = Sprite::create(m_oStyle.background);
  if (background) {
    place(background, 320, 480);
    AdapterScreen::getInstance()->coverVisibleArea(background);
    addChild(background, 0);
  }

  Sprite* title = Sprite::create(m_oStyle.title);
  if (title) {
    place(title, 970, 710);
    addChild(title, 100);
    slideTitle(title, 1.7f);
    // The slide and the speech share the 1.7 s delay; change both together, or the words no longer
    // fit the title's landing.
    SpokenText::speak(title, m_oStyle.title, 1.7f + kTitleLands);
  }

  m_pPageView = MyPageView::create();
  if (!m_pPageView) return false;
  m_pPageView->setContentSize(m_oStyle.pageSize);
  place(m_pPageView, 320, 480);
  m_pPageView->setClippingEnabled(false);
  m_pPageView->setMyPageViewDelegate(this);
  m_pPageView->addEventListener(
      [this](Ref* sender, PageView::EventType type) { pageViewCallback(sender, type); });
  addChild(m_pPageView, 0);
  for (int i = 0; i < kPageCount; ++i) m_pPageView->addPage(makePage(i));
  m_pPageView->scrollToPage(m_iCurPage);

  addArrows();

  initHandTip(Sprite::create("tips_hand.png"), 320, 340);

  m_pTopLayer = Layer::create();
  m_pTopLayer->setPosition(Vec2::ZERO);
  addChild(m_pTopLayer, kTopZ);

  schedule([this](float dt) { scrollScreen(dt); }, kScrollInterval, kScrollKey);
  return true;
}

// A missing card picture still yields an empty page, so the later pages keep their indexes.
Node* ChoosePageLayer::makePage(int index) const {
  Node* page = Node::create();
  page->setContentSize(m_oStyle.pageSize);
  Sprite* card = Sprite::create(m_oStyle.cards ? m_oStyle.cards[index] : m_oStyle.card);
  if (!card) return page;
  card->setPosition(m_oStyle.pageSize.width / 2, m_oStyle.cardY);
  card->setScale(m_oStyle.cardScale);
  page->addChild(card, 0, index);
  // The item is a child of the card, so it bounces and lifts with it and the scales multiply: a
  // meat at 1.0 on a plate at 0.8 shows at 0.8 of its picture.
  if (Sprite* item = Sprite::create(m_oStyle.items[itemRow(index)])) {
    const Size& s = card->getContentSize();
    item->setPosition(Vec2(s.width / 2, s.height / 2) + m_oStyle.itemOffset);
    item->setScale(m_oStyle.itemScale);
    card->addChild(item);
  }
  return page;
}

void ChoosePageLayer::addArrows() {
  m_pPrePage = ToolSprite::create("pre_page.png");
  m_pNextPage = ToolSprite::create("next_page.png");
  ToolSprite* arrows[] = {m_pPrePage, m_pNextPage};
  const int tags[] = {kPrePageTag, kNextPageTag};
  const BorderType sides[] = {kBorderLeft, kBorderRight};
  for (int i = 0; i < 2; ++i) {
    ToolSprite* arrow = arrows[i];
    if (!arrow) continue;
    place(arrow, arrow->getContentSize().width / 2 + 5, 480, Vec2(0.5f, 0.5f), sides[i],
          kBorderNone);
    arrow->setTag(tags[i]);
    arrow->setDelegate(this);
    arrow->setShadeBtn(true);
    arrow->setVisible(false);
    addChild(arrow, kTopZ);
  }
}

// Turns on again the touch input that chooseCard switches off, but leaves the arrows' visibility
// alone.
void ChoosePageLayer::onEnter() {
  BaseLayer::onEnter();
  if (m_pPageView) m_pPageView->setTouchEnabled(true);
  setArrowsEnabled(true);
}

void ChoosePageLayer::onKeyReleased(KeyCode code, Event* /*event*/) {
  if (code == KeyCode::KEY_BACK) openBackHomeDialog(m_pTopLayer);
}

// ---- opening and hint

void ChoosePageLayer::scrollScreen(float /*dt*/) {
  if (m_iCurPage >= 1) {
    // Cleared before the scroll to page 0 starts, so the event that ends this scroll already
    // counts as browsing and can pulse the first card.
    if (m_iCurPage == 1) m_bIntroScrolling = false;
    --m_iCurPage;
    m_pPageView->scrollToPage(m_iCurPage);
    return;
  }
  showLock(false);
  scheduleHandTip();
  unschedule(kScrollKey);
  if (m_pNextPage) m_pNextPage->setVisible(true);
}

void ChoosePageLayer::onHandTipDue() { playHandTip(handTipBreath()); }

// ---- touches on the pages

void ChoosePageLayer::isCancelTouch(bool moved) { m_bTouchMoved = moved; }

// The lock and the disabled arrows last until pageViewCallback; touchEnd takes back only the
// shading.
void ChoosePageLayer::touchBegin() {
  showLock(true);
  m_pPageView->setVisible(true);
  setHandTipHand(false);
  setArrowsEnabled(false);
  shadeCard(true);
}

void ChoosePageLayer::touchEnd() {
  rearmHandTip();
  shadeCard(false);
}

void ChoosePageLayer::pageViewCallback(Ref* /*sender*/, PageView::EventType /*type*/) {
  // A scroll of the opening may come to rest between two of its steps; the
  // lock stays up until the opening is over.
  if (!m_bIntroScrolling) {
    showLock(false);
    setArrowsEnabled(true);
  }
  // Cuts short a pulse still running on the card being left, which would otherwise stay at a scale
  // between rest and full size.
  if (Node* last = getCard(m_iLastPage)) {
    last->stopAllActions();
    last->setScale(m_oStyle.cardScale);
  }
  m_iCurPage = m_pPageView->getCurrentPageIndex();
  if (!m_bIntroScrolling) updateArrows();
  // The test needs m_iLastPage because onTouchUp has already advanced m_iCurPage when its scroll
  // reports. Swiping from page 3 to 4 finds 3 and 4, so card 4 pulses; a tap there then finds 4
  // and 4 and chooses it.
  if (m_iLastPage != m_iCurPage) {
    m_iLastPage = m_iCurPage;
    if (!m_bIntroScrolling) pulseCard(getCard(m_iCurPage));
    return;
  }
  if (!m_bTouchMoved) chooseCard();
}

void ChoosePageLayer::onTouchUp(ToolSprite* sprite, Touch* /*touch*/) {
  int tag = sprite->getTag();
  if (tag != kPrePageTag && tag != kNextPageTag) return;
  showLock(true);
  play(m_oStyle.arrowSound);
  m_iCurPage += tag == kPrePageTag ? -1 : 1;
  // Next on page 8 would give 9 and is held at 8; previous on page 0 would give -1 and is held at
  // 0.
  m_iCurPage = std::max(0, std::min(m_iCurPage, kPageCount - 1));
  m_pPageView->scrollToPage(m_iCurPage);
  updateArrows();
  rearmHandTip();
}

// ---- cards and arrows

Node* ChoosePageLayer::getCard(int page) const {
  Node* view = m_pPageView ? m_pPageView->getPage(page) : nullptr;
  return view ? view->getChildByTag(page) : nullptr;
}

void ChoosePageLayer::shadeCard(bool dark) {
  // The card is looked up through m_iCurPage, so the release must come before that index changes,
  // or the pressed card stays dark.
  Node* card = getCard(m_iCurPage);
  if (!card) return;
  auto shade = [dark](Node* n) {
    n->setColor(dark ? pressedColor(n->getColor()) : releasedColor(n->getColor()));
  };
  shade(card);
  for (Node* child : card->getChildren()) shade(child);
}

void ChoosePageLayer::pulseCard(Node* card) {
  if (!card) return;
  card->stopAllActions();
  card->setScale(m_oStyle.cardScale);
  // One beat takes 0.8 s, so the two last 1.6 s; a basket goes from 1.0 to 1.08 and back each
  // time.
  ActionInterval* once = Sequence::create(
      {ScaleTo::create(0.4f, m_oStyle.pulseScale), ScaleTo::create(0.4f, m_oStyle.cardScale)});
  card->runAction(Repeat::create(once, 2));
}

void ChoosePageLayer::setArrowsEnabled(bool enabled) {
  if (m_pPrePage) m_pPrePage->setSpriteEnabled(enabled);
  if (m_pNextPage) m_pNextPage->setSpriteEnabled(enabled);
}

void ChoosePageLayer::updateArrows() {
  bool first = m_iCurPage == 0;
  bool last = m_iCurPage == int(m_pPageView->getPageCount()) - 1;
  if (m_pPrePage) m_pPrePage->setVisible(!first);
  if (m_pNextPage) m_pNextPage->setVisible(!last);
}

void ChoosePageLayer::showLock(bool shown) {
  if (LockScreenLayer* lock = getLockScreenLayer()) lock->setVisible(shown);
}

// ---- choosing

void ChoosePageLayer::chooseCard() {
  // Input goes off first, so a second tap cannot start another choice while the card is moving.
  m_pPageView->setTouchEnabled(false);
  setArrowsEnabled(false);
  auto hideArrows = [this] {
    for (ToolSprite* arrow : {m_pPrePage, m_pNextPage})
      if (arrow && arrow->isVisible()) arrow->setVisible(false);
  };
  if (m_oStyle.soundBeforeHidingArrows) {
    play("select.mp3");
    hideArrows();
  } else {
    hideArrows();
    play("select.mp3");
  }

  Node* card = getCard(m_iCurPage);
  if (!card) return;
  card->stopAllActions();
  card->setScale(m_oStyle.cardScale);
  // The page is copied so that the choice stays fixed for the 1.2 s before leadOn is called: 0.5 s
  // of bounce, 0.4 s of lift and a 0.3 s wait.
  int page = m_iCurPage;
  card->runAction(Sequence::create({
      ScaleTo::create(0.25f, m_oStyle.pulseScale),
      ScaleTo::create(0.25f, m_oStyle.cardScale),
      MoveBy::create(0.4f, Vec2(0, 140)),
      CallFunc::create([this] { celebrate(m_pTopLayer); }),
      DelayTime::create(0.3f),
      CallFunc::create([this, page] { leadOn([this, page] { onChosen(page); }); }),
  }));
}
