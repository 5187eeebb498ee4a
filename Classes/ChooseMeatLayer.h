// The third step of a sandwich: nine meats, each on a plate, one per page.
// Tapping the meat on the current page stores g_iMeatIndex and fades to the
// fry meat screen. The page handling, the opening, the hint and the back
// key are ChoosePageLayer's; this screen differs from the choose bread
// screen only in its pictures, sizes and scales, a silent arrow press, and
// hiding the arrows before the choosing sound.
#pragma once
#include "ChoosePageLayer.h"
#include "GameScreen.h"

class ChooseMeatLayer : public GameScreen<ChooseMeatLayer, ChoosePageLayer> {
 public:
  ChooseMeatLayer();

 protected:
  void onChosen(int page) override;
};
