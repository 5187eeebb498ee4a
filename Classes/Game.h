// The game's state for one run of it: the sound player, the screen adapter,
// the scene manager, favourites and their storage worker, the sandwich
// handed to the eat screen, the decoration's scroll flag, what the game
// learns once a run (the flip lesson) and the play state.
//
// - The delegate (AppDelegate) owns one; the names the game keeps
//   (SoundPlayer::getInstance(), FavoriteManager::getInstance(), ...) reach
//   the current one. Each part is made on first use, on the main thread.
// - Made: the play state (g_iBreadIndex and the rest, g_oOffset) starts
//   afresh. Destroyed: the parts go in the order written in ~Game, then the
//   play state is put back again.
// - Parts tested without the delegate get a game the engine's context keeps
//   and destroys with itself.
// - Games nest as the engine's contexts do: a new one is current until it
//   goes.
#pragma once
#include <memory>

class AdapterScreen;
class FavoriteManager;
class FavoriteStorageWorker;
class GameData2;
class SandwichHandOff;
class SceneManager;
class SoundPlayer;

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game* current();

  SoundPlayer* soundPlayer();
  AdapterScreen* adapter();
  SceneManager* sceneManager();
  FavoriteManager* favorites();
  FavoriteStorageWorker* storageWorker();
  SandwichHandOff* handOff();
  GameData2* gameData2();
  void dropGameData2();
  // False while the engine's context goes without its director: a part
  // that goes then leaves the director's timers alone.
  static bool hasDirector();
  bool m_bFlipLearned = false;

 private:
  std::unique_ptr<SoundPlayer> m_pSoundPlayer;
  std::unique_ptr<AdapterScreen> m_pAdapter;
  std::unique_ptr<SceneManager> m_pSceneManager;
  std::unique_ptr<FavoriteManager> m_pFavorites;
  std::unique_ptr<FavoriteStorageWorker> m_pWorker;
  std::unique_ptr<SandwichHandOff> m_pHandOff;
  GameData2* m_pGameData2 = nullptr;  // retained
  Game* m_pBefore;
};
