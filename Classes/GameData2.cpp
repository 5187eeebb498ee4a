/*
 * Keeps one lazily made instance alive: the retain outlasts the autorelease pool's pending
 * release, and releaseInstance gives that reference back.
 */
#include "GameData2.h"

namespace {
GameData2* s_pInstance = nullptr;
}

GameData2* GameData2::getInstance() {
  if (!s_pInstance) {
    s_pInstance = new GameData2();
    s_pInstance->init();
    s_pInstance->autorelease();
    s_pInstance->retain();
  }
  return s_pInstance;
}

void GameData2::releaseInstance() {
  if (!s_pInstance) return;
  s_pInstance->release();
  s_pInstance = nullptr;
}
