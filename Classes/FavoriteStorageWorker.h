// The one worker thread that encodes favourites and the sandwich's hand-off
// pictures and makes them durable, so the frame loop never waits for a PNG
// encoder or the disk.
//
// - post() (main thread) queues a job and the step that finishes it; the
//   worker runs the jobs one at a time, in order. A job must not touch GL,
//   the scene graph or reference counts (the log is safe): it gets pixels
//   already read back and leaves its result where its finishing step finds
//   it. A job may wait for another program; the jobs behind it wait too.
// - The finishing step runs on the main thread, from a scheduler timer the
//   worker keeps while anything is pending (so it waits while the director
//   is stopped in the background, and never runs inside a touch handler).
//   It is made and destroyed on the main thread only.
// - At the end of the process the queued jobs are finished before the
//   thread is joined: a save that was asked for is not dropped.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class FavoriteStorageWorker {
 public:
  using Job = std::function<void()>;
  using Finish = std::function<void()>;

  static FavoriteStorageWorker* getInstance();
  ~FavoriteStorageWorker();

  void post(Job job, Finish finish);
  // Jobs posted whose finishing step has not run yet (main thread).
  int pending() const { return m_iPending; }
  // Runs the finishing steps of the jobs done so far (main thread).
  void deliver();
  // Blocks until every posted job has run on the worker, then delivers.
  void finishAll();

 private:
  FavoriteStorageWorker() = default;
  void run();
  void keepDelivering();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::deque<Job> m_vJobs;
  std::deque<Finish> m_vWaiting;  // main thread only, in the order of m_vJobs
  int m_iDone = 0;                // jobs run whose finishing step has not run
  bool m_bBusy = false;
  bool m_bStopping = false;
  int m_iPending = 0;
  std::thread m_thread;
};
