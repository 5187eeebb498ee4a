// The favourites gallery: the thumbnails of the collection "plattery" in a
// three-column scrolling grid, first favourite at the top left.
//
// - Browse mode: tapping a thumbnail opens the full picture in a framed
//   viewer over a dimmed screen; the viewer takes every touch until its
//   close button is tapped.
// - Edit mode (edit button, then done): every item carries a delete cross;
//   tapping one asks (code 107), yes deletes exactly that favourite and the
//   grid is rebuilt, still in edit mode; no deletes nothing.
// - Back button: a fresh home screen. The back key is the base screen's.
//
// The i-th grid item, thumbnail path and picture path are one favourite. A
// favourite whose thumbnail or picture is cut short, not a picture, or
// larger than the game makes is left out whole (with a log line naming it),
// so the three lists stay aligned. A thumbnail that looks whole but does not
// decode leaves its frame empty; it is tried once per visit.
//
// Memory: only thumbnails in or near the grid's window are decoded, and the
// full picture only while the viewer shows it, so a gallery of a thousand
// favourites costs no more than one of a dozen. Opening the gallery first
// removes what unfinished saves left behind (FavoriteManager).
#pragma once
#include <set>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "BaseLayer.h"
#include "GameScreen.h"
#include "engine/base/Ref.h"
#include "utils/ToolSprite.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class KDGridView;
class KFavoriteAdapter;
class LockScreenLayer;

class FavoriteLayer : public GameScreen<FavoriteLayer>, public ToolSpriteDelegate {
 public:
  enum Tag {
    kTagBack = 0,
    kTagEdit = 1,     // edit / done
    kTagClose = 2,    // the viewer's close button
    kTagPlay = 3,     // the empty gallery's play button
    kTagDelete = 10,  // + item index: the item's delete cross
  };
  static const int kDialogDelete = 107;
  static const char* const kCollection;

  ~FavoriteLayer() override;

  bool init() override;
  void onEnter() override;
  // Reloads the three lists from storage; always succeeds.
  bool initData();
  bool initUI();

  // A grid item was tapped: the viewer in browse mode, a sound in edit mode.
  void onGridItemCallback(int gridTag, engine::MenuItem* item, int index);
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  void onPositiveClick(void* code) override;  // 107: delete the asked favourite
  void onNegativeClick(void* code) override;

  // Read-only views for the tests.
  bool isBrowsing() const { return m_bBrowsing; }
  KDGridView* getGridView() const { return m_pGridView; }
  LockScreenLayer* getViewer() const { return m_pViewer; }
  engine::Sprite* getViewerPicture() const { return m_pViewerPicture; }
  const std::vector<std::string>& getThumbPaths() const { return m_vThumbPaths; }
  const std::vector<std::string>& getPicturePaths() const { return m_vPicturePaths; }
  engine::Node* getEmptyNote() const { return m_pEmptyNote; }

 private:
  // No sandwich is in play here: the back key only asks to go home.
  const char* backHomeQuestion() const override { return "dialog/text_12.png"; }
  ToolSprite* addCornerButton(const char* picture, int tag, BorderType horizontal);
  void addEmptyNote();
  void updateEmptyNote();
  void initGrid();
  // Decodes the thumbnails of items in or near the grid's window (at most
  // `budget` of them) and drops those far from it.
  void loadVisibleThumbnails(int budget);
  void openViewer(int index);
  void closeViewer();
  void toggleEditMode();
  void addDeleteButtons();
  void removeDeleteButtons();
  void askDelete(int index, engine::Touch* touch);
  void deleteFavorite(int index);
  void reloadGrid();
  void showMadeThumbnails();
  void showWaitingThumbnails();
  bool fitsTheGame(const std::string& picture, const std::string& thumb, engine::Size* size) const;
  bool insideGrid(const engine::Vec2& world) const;

  std::vector<std::string> m_vThumbPaths;
  std::vector<std::string> m_vPicturePaths;
  std::vector<engine::RefPtr<engine::Sprite>> m_vThumbSprites;
  std::set<std::string> m_vBrokenThumbs;   // failed to decode; not tried again
  KDGridView* m_pGridView = nullptr;       // owned by the scene graph
  KFavoriteAdapter* m_pAdapter = nullptr;  // retained by the grid
  LockScreenLayer* m_pViewer = nullptr;    // owned by the scene graph
  engine::Sprite* m_pViewerPicture = nullptr;
  ToolSprite* m_pEditButton = nullptr;
  engine::Node* m_pEmptyNote = nullptr;       // shown while the gallery is empty
  engine::Sprite* m_pEmptyPicture = nullptr;  // its words, spoken when it appears
  bool m_bBrowsing = true;
  bool m_bThumbnailsWaiting = false;  // made while it could not reload
  int m_iDeleteIndex = 0;
};
