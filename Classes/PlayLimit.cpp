/*
 * Keeps a daily count of sandwiches in the user settings and compares it with the chosen limit.
 * The count is stored with the date it belongs to, and no step resets it at midnight: a stored
 * date other than today() simply makes it read as 0. Dates pass through today(), so a replaced
 * date source affects counting and closing alike.
 */
#include "PlayLimit.h"

#include <ctime>

#include "engine/platform/UserDefault.h"

using engine::UserDefault;

namespace {
const char* const kLimitKey = "game_sandwich_limit";
const char* const kDateKey = "game_sandwiches_date";
const char* const kEatenKey = "game_sandwiches_eaten";

PlayLimit::DateSource& dateSource() {
  static PlayLimit::DateSource source;
  return source;
}

int systemDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 give 20240305.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool isChoice(int limit) {
  for (int choice : PlayLimit::kChoices)
    if (choice == limit) return true;
  return false;
}
}  // namespace

const int PlayLimit::kChoices[5] = {1, 2, 3, 5, 0};

int PlayLimit::getLimit() {
  int limit = UserDefault::getInstance()->getIntegerForKey(kLimitKey, 0);
  // A value the panel never writes (a hand-edited file) limits nothing.
  return isChoice(limit) ? limit : 0;
}

void PlayLimit::setLimit(int limit) {
  UserDefault* settings = UserDefault::getInstance();
  settings->setIntegerForKey(kLimitKey, isChoice(limit) ? limit : 0);
  settings->setIntegerForKey(kDateKey, today());
  settings->setIntegerForKey(kEatenKey, 0);
  settings->flush();
}

int PlayLimit::eatenToday() {
  UserDefault* settings = UserDefault::getInstance();
  if (settings->getIntegerForKey(kDateKey, 0) != today()) return 0;
  int eaten = settings->getIntegerForKey(kEatenKey, 0);
  return eaten > 0 ? eaten : 0;
}

void PlayLimit::countEaten() {
  // Read before the date is written: with 3 left from yesterday this gives 0 + 1 = 1, whereas
  // stamping today's date first would make it 4.
  const int eaten = eatenToday() + 1;
  UserDefault* settings = UserDefault::getInstance();
  settings->setIntegerForKey(kDateKey, today());
  settings->setIntegerForKey(kEatenKey, eaten);
  settings->flush();
}

bool PlayLimit::isClosed() {
  const int limit = getLimit();
  // With limit 2 the second sandwich closes play; limit 0 never does.
  return limit > 0 && eatenToday() >= limit;
}

void PlayLimit::setDateSource(const DateSource& source) { dateSource() = source; }

int PlayLimit::today() { return dateSource() ? dateSource()() : systemDate(); }
