// Which foods the kitchen serves, as a grown-up set it ("game_kitchen":
// 0 meat, the default; 1 no pork; 2 meat-free). The choose meat screen and
// the decoration's meat tab ask it what to offer; the rows and unit numbers
// it hands out keep their meaning in every kitchen, so a sandwich or a
// favourite made under another setting still shows what it was made of.
#pragma once
#include <vector>

class Kitchen {
 public:
  enum Kind { kMeat = 0, kNoPork = 1, kMeatFree = 2 };
  static constexpr const char* kKey = "game_kitchen";

  // The stored setting; anything unknown is the meat kitchen.
  static Kind current();
  // The nine rows of the meat table the choose meat screen shows, in page order.
  static std::vector<int> meatRows(Kind kind);
  // The units of the decoration's meat tab ("meat<n>.png"), in list order.
  static std::vector<int> meatUnits(Kind kind);
};
