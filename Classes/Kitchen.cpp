#include "Kitchen.h"

#include <algorithm>
#include <iterator>

#include "GameData.h"
#include "engine/platform/UserDefault.h"

namespace {
constexpr int kPageCount = 9;
constexpr int kMeatTabCount = 19;  // the meat kitchen's tab: 9 fried meats, 10 cold cuts and more
constexpr int kMeatFreeUnit = 19;  // units 19-27 are the meat-free pieces, rows 9-17

// Rows of the meat table and units of the meat tab that are pork: the chop,
// the pork patty, bacon; on the tab also ham, salami, pepperoni and rolled ham.
const int kPorkRows[] = {0, 2, 4};
const int kPorkUnits[] = {0, 2, 4, 9, 10, 11, 18};

template <typename List>
bool contains(const List& list, int value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// `first` without the excluded values, then `fill` until `count` are there.
template <typename List>
std::vector<int> without(int first, int firstCount, const List& excluded, int fill, int count) {
  std::vector<int> out;
  for (int i = first; i < first + firstCount; ++i)
    if (!contains(excluded, i)) out.push_back(i);
  for (int i = fill; int(out.size()) < count; ++i) out.push_back(i);
  return out;
}

std::vector<int> range(int first, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}
}  // namespace

Kitchen::Kind Kitchen::current() {
  int stored = engine::UserDefault::getInstance()->getIntegerForKey(kKey, kMeat);
  return stored == kNoPork || stored == kMeatFree ? Kind(stored) : kMeat;
}

std::vector<int> Kitchen::meatRows(Kind kind) {
  switch (kind) {
    case kNoPork:
      return without(0, kPageCount, kPorkRows, kMeatFreeRow, kPageCount);
    case kMeatFree:
      return range(kMeatFreeRow, kPageCount);
    default:
      return range(0, kPageCount);
  }
}

std::vector<int> Kitchen::meatUnits(Kind kind) {
  switch (kind) {
    case kNoPork:
      return without(0, kMeatTabCount, kPorkUnits, kMeatFreeUnit, kMeatTabCount);
    case kMeatFree:
      return range(kMeatFreeUnit, kMeatCount - kMeatFreeRow);
    default:
      return range(0, kMeatTabCount);
  }
}
