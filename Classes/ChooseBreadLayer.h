// The first step of a sandwich: nine breads, each in a basket, one per
// page. Tapping the bread on the current page stores g_iBreadIndex and
// fades to the cut bread screen. The page handling, the opening, the hint
// and the back key are ChoosePageLayer's.
#pragma once
#include "ChoosePageLayer.h"
#include "GameScreen.h"

class ChooseBreadLayer : public GameScreen<ChooseBreadLayer, ChoosePageLayer> {
 public:
  ChooseBreadLayer();

 protected:
  void onChosen(int page) override;
};
