// The third step of a sandwich: nine meats, each on a plate, one per page.
// Tapping the meat on the current page stores its row in g_iMeatIndex and
// fades to the fry meat screen. Which nine rows the pages show is the
// kitchen's choice (Kitchen.h), read when the screen is made; the meat-free
// kitchen's title asks for a filling. The page handling, the opening, the
// hint and the back key are ChoosePageLayer's; this screen differs from the
// choose bread screen only in its pictures, sizes and scales, a silent arrow
// press, and hiding the arrows before the choosing sound.
#pragma once
#include <vector>

#include "ChoosePageLayer.h"
#include "GameScreen.h"
#include "Kitchen.h"

class ChooseMeatLayer : public GameScreen<ChooseMeatLayer, ChoosePageLayer> {
 public:
  ChooseMeatLayer();

 protected:
  explicit ChooseMeatLayer(Kitchen::Kind kitchen);
  void onChosen(int page) override;
  int itemRow(int page) const override;

 private:
  const std::vector<int> m_vRows;  // meat table row of each page
};
