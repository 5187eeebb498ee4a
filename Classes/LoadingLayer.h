// The start-up screen: an orange field with a centred 53-frame animation
// and its sound; when the animation ends the home screen fades in. A touch
// makes the sandwich wobble with a squeak and changes nothing else; keys
// are ignored.
#pragma once
#include <string>

#include "GameScreen.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class LoadingLayer : public GameScreen<LoadingLayer, engine::Layer> {
 public:
  bool init() override;
  void onExit() override;  // releases the loading sheet

  void loading();   // builds the screen and starts the animation
  void callBack();  // the animation has played to its end

  // Frame names of the animation, in order: 001.png ... 054.png without 029.
  static const int kFrameCount = 53;
  static std::string frameName(int index);

  engine::Sprite* getSandwich() const { return m_pSandwich; }

 private:
  void answerTouches();
  void wobble();

  engine::Sprite* m_pSandwich = nullptr;  // the animation, a child
};
