// A gentle end of play: a grown-up may allow 1, 2, 3 or 5 sandwiches a day
// (key "game_sandwich_limit"; 0, the default, is no limit). Every sandwich
// eaten (its plate empty) counts towards the local date it was eaten on;
// the count is kept in the settings file at once, so a restart keeps it.
//
// - isClosed(): the day's allowance is used up. The eat screen then shows
//   the goodnight instead of "eat again", and home's play leads to the same
//   goodnight, until the local date changes or a grown-up picks a limit
//   again (which starts the day's count afresh).
// - The date comes from the system's local time; tests put in their own.
#pragma once
#include <functional>

class PlayLimit {
 public:
  // The allowed values, in the order the grown-ups' panel offers them.
  static const int kChoices[5];

  static int getLimit();
  static void setLimit(int limit);  // also forgets today's count
  static int eatenToday();
  static void countEaten();
  static bool isClosed();

  // A local date as yyyymmdd. An empty function gives back the system's.
  using DateSource = std::function<int()>;
  static void setDateSource(const DateSource& source);
  static int today();
};
