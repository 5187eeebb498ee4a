/*
 * Shows the stored favourites as a grid and lets the child open one full size or delete it. Three
 * parallel lists (picture paths, thumbnail paths, thumbnail sprites) are read from storage first,
 * because the grid, the empty note, the viewer and the delete crosses all work by index into them.
 * The sprites begin as empty frames and get their pixels in a per-frame pass that also frees those
 * scrolled far away. Touches arrive by button tag, a delete goes through a dialog, and any change
 * to storage ends in a full reload of lists and grid. Reloads wait while a dialog is open or the
 * screen is not running.
 */
#include "FavoriteLayer.h"

#include <cstdint>
#include <map>

#include "AdapterScreen.h"
#include "FavoriteManager.h"
#include "FavoriteStorageFile.h"
#include "Goodnight.h"
#include "KFavoriteAdapter.h"
#include "LockScreenLayer.h"
#include "PlayLimit.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/KDGridView.h"

using namespace engine;

// The same name goes to the clean-up and to the listing in initData, so both work on one
// collection.
const char* const FavoriteLayer::kCollection = "plattery";

namespace {
// Corner buttons, viewer, dialog and lock layer use this z; the grid lies at 1000, the empty note
// at 1001 and the goodnight at 1002.
constexpr int kTopZ = 32767;
constexpr int kGridZ = 1000;
// A favourite of 640 x 960 is shown at about 442 x 662.
constexpr float kViewerScale = 0.69f;
constexpr float kDeleteScale = 0.5f;

// The pointers are borrowed: the references in the list passed in keep the sprites alive, not the
// result.
std::vector<Sprite*> raw(const std::vector<RefPtr<Sprite>>& list) {
  std::vector<Sprite*> out;
  for (const RefPtr<Sprite>& s : list) out.push_back(s.get());
  return out;
}

// Rows of items beyond the grid's window whose thumbnails stay loaded, so
// a short scroll shows pictures at once.
constexpr float kPreloadMargin = 280;
// Thumbnails decoded per frame while scrolling; the first screenful is
// decoded when the screen is built.
constexpr int kLoadsPerFrame = 2;
}  // namespace

// Defined here because the header only forward declares Sprite, which the RefPtr members release
// on destruction.
FavoriteLayer::~FavoriteLayer() = default;

// The order matters: initUI builds the grid's adapter from the sprites and decides on the empty
// note from the paths that initData has filled in.
bool FavoriteLayer::init() { return BaseLayer::init() && initData() && initUI(); }

bool FavoriteLayer::initData() {
  // Sprites of favourites still listed keep their loaded thumbnails.
  std::map<std::string, RefPtr<Sprite>> previous;
  // Keyed by thumbnail path, not index, since indices shift when a favourite before them is
  // deleted.
  for (size_t i = 0; i < m_vThumbPaths.size() && i < m_vThumbSprites.size(); ++i)
    previous[m_vThumbPaths[i]] = m_vThumbSprites[i];
  m_vPicturePaths.clear();
  m_vThumbPaths.clear();
  m_vThumbSprites.clear();
  FavoriteManager* manager = FavoriteManager::getInstance();
  // The callback may come after the screen has been left. This reference keeps the layer alive
  // until then; showMadeThumbnails sees it is not running and only sets a flag.
  RefPtr<FavoriteLayer> self(this);
  manager->removeLeftovers(kCollection, [self] { self->showMadeThumbnails(); });
  std::vector<std::string> pictures, thumbs;
  manager->obtainFavoritePaths(pictures, thumbs, kCollection);
  for (size_t i = 0; i < pictures.size() && i < thumbs.size(); ++i) {
    // An unknown path yields a null entry, which sends the favourite through the file checks
    // below. A known one skips them and reuses its sprite.
    RefPtr<Sprite> thumb = previous[thumbs[i]];
    Size size;
    if (!thumb && fitsTheGame(pictures[i], thumbs[i], &size)) {
      // A frame of the right size now, the pixels when it comes into view.
      thumb = Sprite::create();
      // The crop rectangle gives the sprite its size without a texture, so the grid can be laid
      // out before anything is decoded.
      thumb->setTextureRect(KFavoriteAdapter::sandwichCrop(size));
    }
    // Skipping before the three pushes keeps the lists aligned: if the second of three favourites
    // is unreadable, index 1 is the third one in every list.
    if (!thumb) continue;
    m_vPicturePaths.push_back(pictures[i]);
    m_vThumbPaths.push_back(thumbs[i]);
    m_vThumbSprites.push_back(thumb);
  }
  return true;
}

// Both files complete pictures no larger than the game writes; the
// thumbnail's size in `size`. A favourite left out is named in the log.
bool FavoriteLayer::fitsTheGame(const std::string& picture, const std::string& thumb,
                                Size* size) const {
  using Role = FavoriteStorageFile::Role;
  Size full;
  // The size is read for both files without decoding their pixels into a sprite. If the picture
  // fails, the thumbnail is not looked at and `size` stays as it was; the caller uses it only on
  // success.
  if (!FavoriteStorageFile::readSize(picture, &full) ||
      !FavoriteStorageFile::readSize(thumb, size)) {
    log("FavoriteLayer: leaving out the unreadable favourite %s", picture.c_str());
    return false;
  }
  const bool fullFits = FavoriteStorageFile::fits(full, Role::Picture);
  if (fullFits && FavoriteStorageFile::fits(*size, Role::Thumbnail)) return true;
  // Picks the file to blame: the picture if it is too large, even when the thumbnail is too,
  // otherwise the thumbnail.
  const Size& big = fullFits ? *size : full;
  log("FavoriteLayer: leaving out the favourite %s: %s is %dx%d, larger than the game makes",
      picture.c_str(), (fullFits ? thumb : picture).c_str(), int(big.width), int(big.height));
  return false;
}

// Thumbnails made for pictures that had lost theirs: shown at once, unless
// a delete is being asked about (its index must keep its favourite) or the
// screen has not entered yet (the worker may finish before the first
// frame); then they are shown as soon as it can.
void FavoriteLayer::showMadeThumbnails() {
  if (isRunning() && !m_bDialogShowing)
    reloadGrid();
  else
    m_bThumbnailsWaiting = true;
}

// Called at each moment a wait may end: on entering and after either dialog answer. The conditions
// are tested again here, and reloadGrid clears the flag, so a yes that has already reloaded does
// not cause a second reload.
void FavoriteLayer::showWaitingThumbnails() {
  if (m_bThumbnailsWaiting && isRunning() && !m_bDialogShowing) reloadGrid();
}

void FavoriteLayer::onEnter() {
  // The base call goes first, as showWaitingThumbnails asks isRunning().
  BaseLayer::onEnter();
  showWaitingThumbnails();
}

// Walks all items on each call. The budget limits decoding only; dropping textures is not counted,
// so a call with budget 0 would still free memory.
void FavoriteLayer::loadVisibleThumbnails(int budget) {
  if (!m_pGridView) return;
  const std::vector<MenuItem*>& items = m_pGridView->getMenuItemsVector();
  const Size& grid = m_pGridView->getContentSize();
  // For a grid 640 x 820 the window runs from -280 to 920 across and from -280 to 1100 upwards, in
  // the grid's own coordinates.
  const Rect window(-kPreloadMargin, -kPreloadMargin, grid.width + 2 * kPreloadMargin,
                    grid.height + 2 * kPreloadMargin);
  for (size_t i = 0; i < items.size() && i < m_vThumbSprites.size(); ++i) {
    Sprite* thumb = m_vThumbSprites[i].get();
    if (!items[i] || !thumb) continue;
    const Size& s = items[i]->getContentSize();
    // Two opposite corners go through world space into the grid's space, so the current scroll
    // position is included. Low must stay the bottom left corner for the size below to be
    // positive.
    Vec2 low = m_pGridView->convertToNodeSpace(items[i]->convertToWorldSpace(Vec2::ZERO));
    Vec2 high =
        m_pGridView->convertToNodeSpace(items[i]->convertToWorldSpace(Vec2(s.width, s.height)));
    const bool near = window.intersectsRect(Rect(low, Size(high.x - low.x, high.y - low.y)));
    if (!near && thumb->getTexture()) {
      thumb->setTexture(nullptr);  // far away: give the memory back
    } else if (near && !thumb->getTexture() && budget > 0 &&
               !m_vBrokenThumbs.count(m_vThumbPaths[i])) {
      // Counted before decoding, so a file that fails uses up its share of the frame too.
      --budget;
      // Decoded directly and not through the TextureCache, which could hold on to the texture
      // after the sprite has dropped it above.
      Image image;
      RefPtr<Texture2D> texture(
          image.initWithImageFile(m_vThumbPaths[i]) ? Texture2D::createWithImage(image) : nullptr);
      if (texture)
        thumb->setTexture(texture.get());
      else
        m_vBrokenThumbs.insert(m_vThumbPaths[i]);  // its frame stays empty; tried once
    }
  }
}

// Fails only without a grid or its adapter; a missing background, title or button picture just
// leaves that piece out.
bool FavoriteLayer::initUI() {
  AdapterScreen* adapter = AdapterScreen::getInstance();
  if (Sprite* bg = Sprite::create("dec_bg.jpg")) {
    adapter->setExactPosition(bg, 320, 480);
    adapter->coverVisibleArea(bg);
    addChild(bg, 0);
  }
  addCornerButton("public_btn_back.png", kTagBack, kBorderLeft);
  m_pEditButton = addCornerButton("public_btn_edit.png", kTagEdit, kBorderRight);
  if (Sprite* title = Sprite::create("title.png")) {
    adapter->setExactPosition(title, 320, 20, Vec2(0.5f, 1.0f), kBorderNone, kBorderTop);
    addChild(title, 1);
    SpokenText::speak(title, "title.png");
  }
  initGrid();
  addEmptyNote();
  return m_pGridView && m_pAdapter;
}

// An empty gallery says so and offers play: a plate waiting for a sandwich,
// and the play button, gently pulsing. Above the grid, which would take its
// touches.
void FavoriteLayer::addEmptyNote() {
  m_pEmptyNote = Node::create();
  m_pEmptyNote->setVisible(false);  // until the gallery is known to be empty
  addChild(m_pEmptyNote, kGridZ + 1);
  AdapterScreen* adapter = AdapterScreen::getInstance();
  if (Sprite* note = Sprite::create("fav_empty.png")) {
    adapter->setExactPosition(note, 320, 560);
    m_pEmptyNote->addChild(note);
    m_pEmptyPicture = note;
  }
  if (ToolSprite* play = ToolSprite::create("home_btn_play.png")) {
    adapter->setExactPosition(play, 320, 300);
    play->setTag(kTagPlay);
    play->setDelegate(this);
    play->setShadeBtn(true);
    m_pEmptyNote->addChild(play);
    // One pulse takes 1.6 seconds: 0.8 up to 1.08 times the size and 0.8 back.
    play->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.8f, 1.08f), ScaleTo::create(0.8f, 1.0f)})));
  }
  updateEmptyNote();
}

void FavoriteLayer::updateEmptyNote() {
  if (!m_pEmptyNote) return;
  // Under a goodnight the note gives way to it.
  const bool shown = m_vThumbPaths.empty() && !getChildByTag(Goodnight::kTag);
  // Worked out before the visibility changes, so the words are spoken only on the step from hidden
  // to shown. Reloading a gallery that is still empty stays silent.
  const bool appears = shown && !m_pEmptyNote->isVisible();
  m_pEmptyNote->setVisible(shown);
  if (appears && m_pEmptyPicture) SpokenText::speakAfter(m_pEmptyPicture, "fav_empty.png");
}

// Keeps a gap of 5 units: a button 80 wide has its centre at 45. The same offsets serve both
// corners, with `horizontal` choosing the border. Returns null if the picture is missing.
ToolSprite* FavoriteLayer::addCornerButton(const char* picture, int tag, BorderType horizontal) {
  ToolSprite* button = ToolSprite::create(picture);
  if (!button) return nullptr;
  const Size& s = button->getContentSize();
  AdapterScreen::getInstance()->setExactPosition(button, s.width / 2 + 5, s.height / 2 + 5,
                                                 Vec2(0.5f, 0.5f), horizontal, kBorderTop);
  button->setTag(tag);
  button->setDelegate(this);
  button->setShadeBtn(true);
  addChild(button, kTopZ);
  return button;
}

// With margins of 40 and two gaps of 12, three columns share 536 of the 640 units. A vertical
// offset of 50 makes the grid 920 tall instead of 820.
void FavoriteLayer::initGrid() {
  // As tall as the screen between the title bar and the bottom edge.
  m_pGridView = KDGridView::create(Size(640, 820 + 2 * g_oOffset.y));
  if (!m_pGridView) return;
  AdapterScreen::getInstance()->setExactPosition(m_pGridView, 320, 455);
  addChild(m_pGridView, kGridZ);
  m_pGridView->setDirection(ScrollView::Direction::VERTICAL);
  m_pGridView->m_fHSpace = 12;
  m_pGridView->m_fVSpace = 12;
  m_pGridView->m_iCol = 3;
  m_pGridView->m_fMarginTop = 8;
  m_pGridView->m_fMarginLeft = 40;
  m_pGridView->m_fMarginRight = 40;
  m_pGridView->m_fMarginBottom = 8;
  m_pAdapter = KFavoriteAdapter::create(raw(m_vThumbSprites));
  m_pGridView->setAdapter(m_pAdapter);
  // Captures the bare pointer because the layer owns the grid; a counted reference here would form
  // a cycle and keep both alive.
  m_pGridView->setItemClickCall(
      [this](int tag, MenuItem* item, int index) { onGridItemCallback(tag, item, index); });
  m_pGridView->getScrollView()->setBounceable(true);
  m_pGridView->m_bAdjustEnabled = false;
  // The budget is the whole list, so everything near the window is decoded now; the schedule with
  // interval 0 then runs each frame with the small budget.
  loadVisibleThumbnails(int(m_vThumbSprites.size()));
  schedule([this](float) { loadVisibleThumbnails(kLoadsPerFrame); }, 0, "thumbnails");
}

void FavoriteLayer::onGridItemCallback(int, MenuItem*, int index) {
  if (!m_bBrowsing) {
    SoundPlayer::getInstance()->playEffect("tapcloud.mp3");
    return;
  }
  if (!m_pViewer) openViewer(index);
}

void FavoriteLayer::openViewer(int index) {
  if (index < 0 || size_t(index) >= m_vPicturePaths.size()) return;
  // The files may have gone since the list was read; show nothing then.
  Sprite* picture = Sprite::create(m_vPicturePaths[size_t(index)]);
  Sprite* frame = Sprite::create("box.png");
  ToolSprite* close = ToolSprite::create("btn_X.png");
  m_pViewer = LockScreenLayer::create(Color4B(20, 20, 20, 200));
  // All four pieces are made before any is added, so a failure leaves the scene untouched.
  // Clearing m_pViewer lets a later tap try again.
  if (!picture || !frame || !close || !m_pViewer) {
    log("FavoriteLayer: cannot show favourite %d", index);
    m_pViewer = nullptr;
    return;
  }
  addChild(m_pViewer, kTopZ);
  AdapterScreen* adapter = AdapterScreen::getInstance();
  adapter->setExactPosition(frame, 320, 480);
  m_pViewer->addChild(frame, 2);
  close->setTag(kTagClose);
  close->setDelegate(this);
  close->setShadeBtn(true);
  const Size& box = frame->getContentSize();
  // In the frame's own coordinates, as the button is its child: for a box of 500 x 700 the centre
  // lies at 488, 688.
  close->setPosition(Vec2(box.width - 12, box.height - 12));
  frame->addChild(close);
  adapter->setExactPosition(picture, 320, 480);
  picture->setScale(kViewerScale);
  m_pViewer->addChild(picture, 1);
  m_pViewerPicture = picture;
}

void FavoriteLayer::closeViewer() {
  if (!m_pViewer) return;
  // The full picture is decoded for the viewer only; it does not stay cached.
  if (m_pViewerPicture && m_pViewerPicture->getTexture())
    TextureCache::getInstance()->removeTexture(m_pViewerPicture->getTexture());
  // Only after the texture was fetched from the picture, which is a child of the viewer and may go
  // with it. The pointers are then cleared, since onGridItemCallback opens nothing while m_pViewer
  // is set.
  m_pViewer->removeFromParentAndCleanup(true);
  m_pViewer = nullptr;
  m_pViewerPicture = nullptr;
}

void FavoriteLayer::onTouchUp(ToolSprite* sprite, Touch* touch) {
  switch (sprite->getTag()) {
    case kTagBack:
      SoundPlayer::getInstance()->playEffect("previous.mp3");
      addLockScreenLayer(kTopZ);
      leadOn([] { SceneManager::getInstance()->enterHomeScene(); });
      break;
    case kTagEdit:
      SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
      toggleEditMode();
      break;
    case kTagPlay:
      // The button belongs to the note, so a touch counts only while the note is showing, not once
      // a goodnight has replaced it.
      if (!m_pEmptyNote || !m_pEmptyNote->isVisible()) break;
      // The day's sandwiches are eaten: the same goodnight as home's play.
      if (PlayLimit::isClosed()) {
        SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
        m_pEmptyNote->setVisible(false);
        Goodnight::show(this, kGridZ + 2, Goodnight::kHomePlaces);
        break;
      }
      SoundPlayer::getInstance()->playEffect("play.mp3");
      addLockScreenLayer(kTopZ);
      leadOn([] { SceneManager::getInstance()->enterChooseBreadScene(); });
      break;
    case kTagClose:
      closeViewer();
      break;
    default:
      // The tag carries the index: 13 is the cross of item 3. Fixed tags must therefore stay below
      // kTagDelete.
      if (sprite->getTag() >= kTagDelete) askDelete(sprite->getTag() - kTagDelete, touch);
      break;
  }
}

// The mode flips first, so the tests below see the new one; the button's picture names what the
// next tap will do.
void FavoriteLayer::toggleEditMode() {
  m_bBrowsing = !m_bBrowsing;
  if (m_pEditButton)
    m_pEditButton->setTexture(m_bBrowsing ? "public_btn_edit.png" : "public_btn_done.png");
  if (m_bBrowsing)
    removeDeleteButtons();
  else
    addDeleteButtons();
}

// Does not look for crosses already present, so it must run once per set of items: on entering
// edit mode and after a rebuild.
void FavoriteLayer::addDeleteButtons() {
  if (!m_pGridView) return;
  const std::vector<MenuItem*>& items = m_pGridView->getMenuItemsVector();
  for (size_t i = 0; i < items.size(); ++i) {
    MenuItem* item = items[i];
    ToolSprite* cross = item ? ToolSprite::create("btn_X.png") : nullptr;
    if (!cross) continue;
    const Size& s = item->getContentSize();
    cross->setAnchorPoint(Vec2(1.0f, 1.0f));
    cross->setPosition(Vec2(s.width, s.height));
    cross->setTag(kTagDelete + int(i));
    cross->setDelegate(this);
    cross->setShadeBtn(true);
    cross->setScale(kDeleteScale);
    item->addChild(cross);
  }
}

// Finds each cross by the tag addDeleteButtons gave it, so the items must keep their order in
// between.
void FavoriteLayer::removeDeleteButtons() {
  if (!m_pGridView) return;
  const std::vector<MenuItem*>& items = m_pGridView->getMenuItemsVector();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->removeChildByTag(kTagDelete + int(i), true);
}

bool FavoriteLayer::insideGrid(const Vec2& world) const {
  if (!m_pGridView) return false;
  const Size& s = m_pGridView->getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(m_pGridView->convertToNodeSpace(world));
}

void FavoriteLayer::askDelete(int index, Touch* touch) {
  if (m_bDialogShowing) return;
  // A cross scrolled out of the grid's window is clipped away but still
  // hit-tested; a press there is not meant for it.
  if (touch && !insideGrid(touch->getStartLocation())) return;
  // Remembered until the answer comes. The lists must not be reloaded meanwhile, or yes would
  // delete another favourite; the flag set below holds reloads back.
  m_iDeleteIndex = index;
  SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
  m_bDialogShowing = true;
  // The code travels as a pointer-sized number, not an address, and onPositiveClick casts it back
  // to compare.
  Dialog* dialog =
      Dialog::create(reinterpret_cast<void*>(intptr_t(kDialogDelete)), 2, kDialogPortrait, 0.7f,
                     0.3f, true, Sprite::create("dialog/text_11.png"));
  if (!dialog) {
    m_bDialogShowing = false;
    return;
  }
  dialog->setCallback(this);
  addChild(dialog, kTopZ);
  SpokenText::speakDialog(dialog, nullptr, "dialog/text_11.png");
}

void FavoriteLayer::onPositiveClick(void* code) {
  BaseLayer::onPositiveClick(code);
  if (reinterpret_cast<intptr_t>(code) == kDialogDelete) deleteFavorite(m_iDeleteIndex);
  showWaitingThumbnails();
}

void FavoriteLayer::onNegativeClick(void* code) {
  BaseLayer::onNegativeClick(code);
  showWaitingThumbnails();
}

// An index outside either list is logged and changes nothing.
void FavoriteLayer::deleteFavorite(int index) {
  if (index < 0 || size_t(index) >= m_vThumbPaths.size() ||
      size_t(index) >= m_vPicturePaths.size()) {
    log("FavoriteLayer: no favourite %d to delete", index);
    return;
  }
  SoundPlayer::getInstance()->playEffect("delete.mp3");
  const std::string picture = m_vPicturePaths[size_t(index)], thumb = m_vThumbPaths[size_t(index)];
  FavoriteManager::getInstance()->deleteFavorite(picture, thumb);
  TextureCache* cache = TextureCache::getInstance();
  // Cached textures are dropped by path, so a later file under the same name is not shown with the
  // old picture.
  cache->removeTextureForKey(picture);
  cache->removeTextureForKey(thumb);
  reloadGrid();
}

void FavoriteLayer::reloadGrid() {
  // Cleared before the lists are read, so a callback that sets it from then on is not lost.
  m_bThumbnailsWaiting = false;
  initData();
  updateEmptyNote();
  if (!m_pAdapter || !m_pGridView) return;
  // initData has replaced the sprite list, so the adapter needs the new pointers before the grid
  // rebuilds from it.
  m_pAdapter->setData(raw(m_vThumbSprites));
  m_pGridView->refreshInPlace();  // the child stays where it was
  // Crosses come after the refresh because their tags are item indices: with favourite 1 of four
  // deleted, the former 2 is now 1.
  if (!m_bBrowsing) addDeleteButtons();
  loadVisibleThumbnails(int(m_vThumbSprites.size()));
}
