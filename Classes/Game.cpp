/*
 * Owns the parts one running game shares, such as its managers, storage worker and hand-off. Each
 * part is built when its getter is first asked for it and kept until the game ends. The newest
 * Game is the current one and remembers the one before it, which its destructor puts back. Play
 * values are globals outside the object, so they are reset at both ends of a game's life.
 */
#include "Game.h"

#include "AdapterScreen.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "GameData2.h"
#include "SandwichHandOff.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/base/Context.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/renderer/Texture2D.h"

namespace {
Game* g_pCurrent = nullptr;

void resetPlayValues() {
  g_bEatSoundPlaying = false;
  g_iBreadIndex = -1;
  g_iMeatIndex = -1;
  g_iBgIndex = -1;
  g_iCupType = -1;
  g_iJuiceIndex = -1;
  g_fDrinkX = 0;
  g_fDrinkY = 0;
  g_oOffset = engine::Vec2::ZERO;
}
}  // namespace

// The initialiser reads g_pCurrent before the body overwrites it, so the earlier game is kept.
Game::Game() : m_pBefore(g_pCurrent) {
  g_pCurrent = this;
  resetPlayValues();
}

Game::~Game() {
  // The worker first: it finishes what was asked for (a save is not
  // dropped) while the parts its finishing steps name are still here.
  if (m_pWorker) m_pWorker->finishAll();
  // The order matters: a save's finishing step uses the FavoriteManager that posted it, so that
  // outlives the worker. A getter called after its part's reset would build a new one.
  m_pWorker.reset();
  m_pHandOff.reset();  // its pictures go while the GL context is there
  m_pFavorites.reset();
  dropGameData2();
  m_pSceneManager.reset();
  m_pSoundPlayer.reset();  // ends a voice still speaking
  m_pAdapter.reset();
  resetPlayValues();
  if (g_pCurrent == this) g_pCurrent = m_pBefore;
}

Game* Game::current() {
  if (g_pCurrent) return g_pCurrent;
  // When the factory runs, the constructor sets g_pCurrent, so later calls return at the line
  // above.
  return engine::Context::current()->get<Game>(engine::Context::Service::App,
                                               [] { return new Game(); });
}

bool Game::hasDirector() {
  engine::Context* context = engine::Context::currentOrNull();
  return context && context->has(engine::Context::Service::Director);
}

// Looks the game up at every call, so the answer follows a change of current game.
template <>
SceneManager* partOfCurrentGame<SceneManager>() {
  return Game::current()->sceneManager();
}

template <>
SoundPlayer* partOfCurrentGame<SoundPlayer>() {
  return Game::current()->soundPlayer();
}

SoundPlayer* Game::soundPlayer() {
  if (!m_pSoundPlayer) m_pSoundPlayer.reset(new SoundPlayer());
  return m_pSoundPlayer.get();
}

AdapterScreen* Game::adapter() {
  if (!m_pAdapter) m_pAdapter.reset(new AdapterScreen());
  return m_pAdapter.get();
}

SceneManager* Game::sceneManager() {
  if (!m_pSceneManager) m_pSceneManager.reset(new SceneManager());
  return m_pSceneManager.get();
}

FavoriteManager* Game::favorites() {
  if (!m_pFavorites) m_pFavorites.reset(new FavoriteManager());
  return m_pFavorites.get();
}

FavoriteStorageWorker* Game::storageWorker() {
  if (!m_pWorker) m_pWorker.reset(new FavoriteStorageWorker());
  return m_pWorker.get();
}

SandwichHandOff* Game::handOff() {
  if (!m_pHandOff) m_pHandOff.reset(new SandwichHandOff());
  return m_pHandOff.get();
}

GameData2* Game::gameData2() {
  if (!m_pGameData2) {
    // Reference counted, unlike the other parts: the reference from new is held here until
    // dropGameData2() releases it.
    m_pGameData2 = new GameData2();
    m_pGameData2->init();
  }
  return m_pGameData2;
}

void Game::dropGameData2() {
  if (m_pGameData2) m_pGameData2->release();
  // Cleared so that the next gameData2() makes a fresh object.
  m_pGameData2 = nullptr;
}
