// A one-flag object through which a scrolling grid of decoration items tells
// the placed items to hold still while it is dragged.
#pragma once
#include "engine/nodes/Scene.h"

class GameData2 : public engine::Layer {
 public:
  // Made on the first call and kept alive (never shown) until releaseInstance.
  static GameData2* getInstance();
  // Drops the instance; a later getInstance makes a new one.
  static void releaseInstance();

  void setScroll(bool scroll) { m_bScroll = scroll; }
  bool getScroll() const { return m_bScroll; }

 private:
  bool m_bScroll = false;
};
