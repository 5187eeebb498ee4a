/*
 * Runs posted jobs in order on one thread and their finishing steps on the main thread. A job and
 * its step are tied only by position: run counts finished jobs in m_iDone, and deliver takes that
 * many steps from the front of m_vWaiting. The mutex guards the jobs, the done count and the two
 * flags.
 */
#include "FavoriteStorageWorker.h"

#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace {
const char* const kTimerKey = "favourite_storage";
}

FavoriteStorageWorker* FavoriteStorageWorker::getInstance() {
  static FavoriteStorageWorker worker;
  return &worker;
}

FavoriteStorageWorker::~FavoriteStorageWorker() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the lock, so run cannot miss it between testing its condition and going to sleep.
    m_bStopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void FavoriteStorageWorker::post(Job job, Finish finish) {
  m_vWaiting.push_back(std::move(finish));
  // Without threads the job runs right here, but its finishing step still waits for deliver, as it
  // does with a worker.
  if (!engine::kHasThreads) {
    job();
    ++m_iPending;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_iDone;
    }
    keepDelivering();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The thread starts with the first job; it blocks on the mutex until that job is queued.
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    m_vJobs.push_back(std::move(job));
  }
  ++m_iPending;
  m_wake.notify_one();
  keepDelivering();
}

void FavoriteStorageWorker::keepDelivering() {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (!scheduler || scheduler->isScheduled(kTimerKey, this)) return;
  scheduler->schedule([this](float) { deliver(); }, this, 0, engine::Scheduler::REPEAT_FOREVER, 0,
                      false, kTimerKey);
}

void FavoriteStorageWorker::run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStopping || !m_vJobs.empty(); });
    if (m_vJobs.empty()) return;  // stopping, and everything asked for is done
    Job job = std::move(m_vJobs.front());
    m_vJobs.pop_front();
    m_bBusy = true;
    // Released while the job runs, so post does not wait for it.
    lock.unlock();
    job();
    job = nullptr;  // what it holds goes on this thread, before the main one looks
    lock.lock();
    m_bBusy = false;
    ++m_iDone;
    m_done.notify_all();
  }
}

void FavoriteStorageWorker::deliver() {
  int done = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes the count and lets go of the lock, because a finishing step may call post, which locks
    // the same mutex.
    std::swap(done, m_iDone);
  }
  for (; done > 0 && !m_vWaiting.empty(); --done) {
    Finish finish = std::move(m_vWaiting.front());
    m_vWaiting.pop_front();
    --m_iPending;
    if (finish) finish();
  }
  if (m_iPending == 0) {
    if (engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler())
      scheduler->unschedule(kTimerKey, this);
  } else {
    keepDelivering();  // a director reset may have dropped the timer
  }
}

void FavoriteStorageWorker::finishAll() {
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The queue is already empty while the last job runs, so m_bBusy is needed too.
    m_done.wait(lock, [this] { return m_vJobs.empty() && !m_bBusy; });
  }
  deliver();
}
