// Every line the bridge logs goes to the platform log at error priority
// under one tag, so that all of them can be found together.
#pragma once
#include "engine/base/PlatformLog.h"

#define BRIDGE_LOG_TAG "from jni"
#define BRIDGE_LOGE(...) \
  ::engine::platformLog(::engine::LogPriority::Error, BRIDGE_LOG_TAG, __VA_ARGS__)
