// The one instance of T in the current game (Game.h): made on the first
// getInstance() call in it, destroyed with it.
//
//   class SceneManager : public SingleTon<SceneManager> { ... };
//   SceneManager::getInstance()->enterHomeScene();
#pragma once

class SceneManager;
class SoundPlayer;

// Defined for each part in Game.cpp.
template <typename T>
T* partOfCurrentGame();
template <>
SceneManager* partOfCurrentGame<SceneManager>();
template <>
SoundPlayer* partOfCurrentGame<SoundPlayer>();

template <typename T>
class SingleTon {
 public:
  static T* getInstance() { return partOfCurrentGame<T>(); }
  virtual ~SingleTon() = default;

 protected:
  SingleTon() = default;

 private:
  SingleTon(const SingleTon&) = delete;
  SingleTon& operator=(const SingleTon&) = delete;
};
