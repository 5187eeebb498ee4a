/*
 * Defines the shared choices of the sandwich in progress and the content tables those choices
 * index. A screen stores a row number in one of the globals, and later screens use that number in
 * each table of the same family, so tables of one family must keep the same row order. The
 * category arrays start out blank and are read through categoryUnit, which turns a list place into
 * a unit.
 */
#include "GameData.h"

#include "SandwichHandOff.h"

// These starting values match what resetPlayState puts back; change both together.
int g_iBreadIndex = -1;
int g_iMeatIndex = -1;
int g_iBgIndex = -1;
int g_iCupType = -1;
int g_iJuiceIndex = -1;
float g_fDrinkX = 0;
float g_fDrinkY = 0;
bool g_bEatSoundPlaying = false;

// The handed-over sandwich is not one of these globals, so it is cleared through its own instance.
void resetPlayState() {
  g_bEatSoundPlaying = false;
  g_iBreadIndex = -1;
  g_iMeatIndex = -1;
  g_iBgIndex = -1;
  g_iCupType = -1;
  g_iJuiceIndex = -1;
  g_fDrinkX = 0;
  g_fDrinkY = 0;
  SandwichHandOff::getInstance()->clear();
}

const char* const choose_bread[kBreadCount] = {
    "rye_bread.png",
    "white_bread.png",
    "whole_wheat.png",
    "italian_bread.png",
    "cinnamon_swirl_bread.png",
    "honey_oat_bread.png",
    "italian_herb_cheese_bread.png",
    "parmsan_oregano_bread.png",
    "pumpernickel_bread.png",
};

// Not derivable from choose_bread: row 2 is "whole_wheat.png" there and "whole_wheat_bread" here.
const char* const bread_prefix[kBreadCount] = {
    "rye_bread",
    "white_bread",
    "whole_wheat_bread",
    "italian_bread",
    "cinnamon_swirl_bread",
    "honey_oat_bread",
    "italian_herb_cheese_bread",
    "parmsan_oregano_bread",
    "pumpernickel",
};

const char* const bread_file[kBreadCount] = {
    "rye_bread",
    "white_bread",
    "whole_wheat_bread",
    "italian_bread",
    "cinnamon_swirl_bread",
    "honey_oat_bread",
    "italian_herb_cheese_bread",
    "parmsan_oregano_bread",
    "pumpernickel",
};

// Row 9, the veggie patty, is kMeatFreeRow. The five meat tables run in step, and a row missing
// from a name table would still compile and leave a null pointer at its end.
const char* const choose_meat[kMeatCount] = {
    "pork.png",         "chicken_breast.png", "pork_patty.png", "beef.png",
    "bacon.png",        "chicken_leg.png",    "meat_ball.png",  "steak.png",
    "t_bone_steak.png", "veggie_patty.png",   "tofu.png",       "fried_egg.png",
    "halloumi.png",     "falafel.png",        "mushroom.png",   "aubergine.png",
    "bean_burger.png",  "paneer.png",
};

const char* const meatPath[kMeatCount] = {
    "fryMeat/pork.png",         "fryMeat/chicken_breast.png", "fryMeat/pork_patty.png",
    "fryMeat/beef.png",         "fryMeat/bacon.png",          "fryMeat/chicken_leg.png",
    "fryMeat/meat_ball.png",    "fryMeat/steak.png",          "fryMeat/t_bone_steak.png",
    "fryMeat/veggie_patty.png", "fryMeat/tofu.png",           "fryMeat/fried_egg.png",
    "fryMeat/halloumi.png",     "fryMeat/falafel.png",        "fryMeat/mushroom.png",
    "fryMeat/aubergine.png",    "fryMeat/bean_burger.png",    "fryMeat/paneer.png",
};

// The trailing underscore lets a number follow: "pork_" and "3.png" give "pork_3.png", row 0 of
// meat_path.
const char* const meat_prefix[kMeatCount] = {
    "pork_",        "chicken_breast_", "pork_patty_", "beef_",         "bacon_",
    "chicken_leg_", "meat_ball_",      "steak_",      "t_bone_steak_", "veggie_patty_",
    "tofu_",        "fried_egg_",      "halloumi_",   "falafel_",      "mushroom_",
    "aubergine_",   "bean_burger_",    "paneer_",
};

const char* const meat_path[kMeatCount] = {
    "pork_3.png",         "chicken_breast_3.png", "pork_patty_3.png", "beef_3.png",
    "bacon_3.png",        "chicken_leg_3.png",    "meat_ball_3.png",  "steak_3.png",
    "t_bone_steak_3.png", "veggie_patty_3.png",   "tofu_3.png",       "fried_egg_3.png",
    "halloumi_3.png",     "falafel_3.png",        "mushroom_3.png",   "aubergine_3.png",
    "bean_burger_3.png",  "paneer_3.png",
};

// Rows 2, 9 and 16, the two patties and the bean burger, share one size.
const engine::Size meat_size[kMeatCount] = {
    {402, 214}, {450, 198}, {417, 254}, {422, 273}, {532, 192}, {286, 215},
    {456, 280}, {440, 264}, {375, 315}, {417, 254}, {430, 230}, {400, 300},
    {450, 220}, {440, 270}, {380, 300}, {460, 240}, {417, 254}, {440, 250},
};

const char* const listItem[kCategoryCount] = {
    "dec_icon_bg_d.png",   "dec_icon_cheese_d.png", "dec_icon_meats_d.png",
    "dec_icon_vege_d.png", "dec_icon_drink_d.png",
};

const char* const listItem_h[kCategoryCount] = {
    "dec_icon_bg_u.png",   "dec_icon_cheese_u.png", "dec_icon_meats_u.png",
    "dec_icon_vege_u.png", "dec_icon_drink_u.png",
};

std::string CATEGORY_NAME[kCategoryCount];
int CATEGORY_NUMS[kCategoryCount] = {0, 0, 0, 0, 0};
std::vector<int> CATEGORY_UNITS[kCategoryCount];

// The category is checked before it indexes the array. A place the row does not hold comes back
// unchanged: with units {9, 10, 11}, place 1 gives 10 and place 5 gives 5.
int categoryUnit(int category, int place) {
  if (category < 0 || category >= kCategoryCount) return place;
  const std::vector<int>& units = CATEGORY_UNITS[category];
  return place >= 0 && place < int(units.size()) ? units[place] : place;
}
