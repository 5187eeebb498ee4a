#include "GameData2.h"

#include "Game.h"

GameData2* GameData2::getInstance() { return Game::current()->gameData2(); }

void GameData2::releaseInstance() { Game::current()->dropGameData2(); }
