// A checked condition that logs and lets the caller carry on: the debug log
// gets "Assert failed: <message>", the platform log an error line naming
// the source unit, the operation and the line. Never aborts the game.
#pragma once
#include "engine/base/Log.h"
#include "engine/base/PlatformLog.h"

#define SCRIBBLE_ASSERT(cond, message)                                                      \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      engine::log("Assert failed: %s", message);                                            \
      engine::platformLog(engine::LogPriority::Error, "plattery", "%s function:%s line:%d", \
                          __FILE__, __func__, __LINE__);                                    \
    }                                                                                       \
  } while (0)
