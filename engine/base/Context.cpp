#include "engine/base/Context.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
std::atomic<Context*> g_current{nullptr};
}  // namespace

namespace log_detail {
// Held while the log reads a context's sink and while the current context
// changes, so a line from a worker never meets a half-switched context.
std::mutex& lock();
}  // namespace log_detail

Context::Context() {
  std::lock_guard<std::mutex> lock(log_detail::lock());
  before_ = g_current.load();
  if (before_) logSink_ = before_->logSink_;
  g_current = this;
}

Context::~Context() {
  // A service's teardown may ask for one already gone (it is made again):
  // a few passes leave nothing behind, and the log names the slip.
  destroyServices();
  for (int pass = 0; pass < 3 && destroyServices(); ++pass)
    log("Context: a service was used again while its context closed");
  std::lock_guard<std::mutex> lock(log_detail::lock());
  if (g_current == this) g_current = before_;
}

bool Context::destroyServices() {
  bool any = false;
  for (Slot& slot : slots_) {
    void* object = slot.object.load();
    if (!object) continue;
    // Still reachable while it goes: its own teardown may call getInstance().
    slot.destroy(object);
    slot.object = nullptr;
    any = true;
  }
  return any;
}

bool Context::has(Service service) const { return slots_[int(service)].object.load() != nullptr; }

Context* Context::currentOrNull() { return g_current.load(); }

Context* Context::current() {
  if (Context* c = g_current.load()) return c;
  // Reachable for the rest of the process, never destroyed: what the
  // engine holds then goes with the process.
  static Context* fallback = [] {
    auto* made = new Context();
    log("Context: the engine was used before a context was made; one is made for the process");
    return made;
  }();
  return g_current.load() ? g_current.load() : fallback;
}

}  // namespace engine
