// The play state shared by the screens, and the fixed content tables.
//
// Screens are destroyed when they are replaced, so what one step of the
// sandwich tells a later one lives here. All on the main thread; no locks.
// Only the back-to-home answer (resetPlayState) and the decoration screen's
// own reset put the choices back; a new sandwich keeps the old values until
// a screen overwrites them.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"

// Choices of the current sandwich; -1 = none.
extern int g_iBreadIndex;  // row of the bread tables, 0-8
extern int g_iMeatIndex;   // row of the meat tables, 0-17
extern int g_iBgIndex;     // background item of the decoration screen
extern int g_iCupType;     // cup on the decoration screen, 0-4
extern int g_iJuiceIndex;  // drink item
extern float g_fDrinkX;    // the cup's place when the sandwich was pictured
extern float g_fDrinkY;
extern bool g_bEatSoundPlaying;  // a bite's sound runs for a touch not yet ended

// The cup is drawn smaller than its pictures on the decoration and eat
// screens alike, so that it stands on the table beside the sandwich.
constexpr float kCupScale = 0.62f;

// The back-to-home reset: every index -1, both floats 0, the flag false, the
// sandwich handed to the eat screen dropped.
// Leaves the content tables and GameData2 alone.
void resetPlayState();

constexpr int kBreadCount = 9;
// Rows 0-8 are the meats, 9-17 the meat-free choices (Kitchen.h picks the
// nine a kitchen shows); a row keeps its meaning whatever the kitchen.
constexpr int kMeatCount = 18;
constexpr int kMeatFreeRow = 9;
constexpr int kCategoryCount = 5;

// Bread table, row = g_iBreadIndex.
extern const char* const choose_bread[kBreadCount];  // choice page picture
extern const char* const bread_prefix[kBreadCount];  // stem, cut bread screen
extern const char* const bread_file[kBreadCount];    // stem, decoration screen

// Meat table, row = g_iMeatIndex.
extern const char* const choose_meat[kMeatCount];  // choice page picture
extern const char* const meatPath[kMeatCount];     // raw meat, under "images"
extern const char* const meat_prefix[kMeatCount];  // stem of the frying pictures
extern const char* const meat_path[kMeatCount];    // the fried meat
extern const engine::Size meat_size[kMeatCount];   // design units

// Decoration category tabs, rows: background, cheese, meat, vegetable, drink.
extern const char* const listItem[kCategoryCount];
extern const char* const listItem_h[kCategoryCount];

// The category the decoration screen shows; empty and 0 until it fills them.
extern std::string CATEGORY_NAME[kCategoryCount];
extern int CATEGORY_NUMS[kCategoryCount];
// The unit each list place of a category shows, where the kitchen leaves
// some out (the meat tab); an empty row shows units 0 .. CATEGORY_NUMS - 1.
extern std::vector<int> CATEGORY_UNITS[kCategoryCount];
// The unit at list place `place` of the category.
int categoryUnit(int category, int place);
