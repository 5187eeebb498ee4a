// Timers keyed by (target, key). Callbacks may schedule and unschedule
// anything, including themselves; removals during a walk are deferred.
// Update order per frame: every timer (in the order scheduled), then the
// action manager.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ActionManager;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

  // interval 0 fires every frame; repeat counts calls after the first;
  // delay postpones the first call. Scheduling an existing key replaces its
  // interval, repeat and delay but keeps the timer's place.
  void schedule(const Callback& cb, const void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  void unscheduleAllForTarget(const void* target);
  bool isScheduled(const std::string& key, const void* target) const;
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void setActionManager(ActionManager* manager) { actionManager_ = manager; }
  void update(float dt);

 private:
  struct Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    float interval = 0, delay = 0;
    unsigned repeat = 0, timesFired = 0;
    double elapsed = 0;
    bool paused = false, removed = false, delayDone = true;
  };
  Timer* find(const std::string& key, const void* target);
  const Timer* find(const std::string& key, const void* target) const;
  void fireDue(Timer& timer, float dt);
  std::vector<Timer*> timers_;
  std::vector<const void*> pausedTargets_;
  ActionManager* actionManager_ = nullptr;
  int walking_ = 0;
};

}  // namespace engine
