// The engine's state for one run of it: the services reached through
// getInstance() (director, renderer, the texture, program and sprite-frame
// caches, the autorelease pool, audio, the device's switches, files,
// settings, the view maker and the log sink) live in the current context.
//
// - A front end (and each test) makes one before it uses the engine and
//   destroys it when it is done; getInstance() reads the current one.
// - A service is made on its first getInstance() in the context, and
//   destroyed with it, in the order of `Service` below, written once here:
//   what holds pictures goes before the caches that own them, the caches
//   before the renderer they tell, the sound system before the settings.
// - Contexts nest: a new one becomes current and logs where the one before
//   logged; destroying it makes the one before current again.
// - Used with no context made, the engine makes one for the rest of the
//   process and says so in the log.
// - Made, destroyed and switched on the main thread; workers may read
//   services of the current context while it lives.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

class Context {
 public:
  // Teardown order: first to last.
  enum class Service {
    Director,      // scenes, scheduler, actions, listeners
    App,           // the app's state when no app owns it (parts tested alone)
    Pool,          // objects autoreleased and not yet drained
    SpriteFrames,  // frames hold textures
    Textures,      // textures tell the renderer they are gone
    Programs,      // so do programs
    Renderer,      // its GL objects, while the view's GL context is current
    Audio,         // the sound system, before SDL goes
    Device,        // the accelerometer's switches
    Settings,
    Files,
    Views,  // how the front end makes a GL view
    Count
  };

  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  static Context* current();        // made for the process when none was
  static Context* currentOrNull();  // never makes one

  // The service in its slot, made by make() (returning T*) on first use.
  template <typename T, typename Make>
  T* get(Service service, Make make) {
    Slot& slot = slots_[int(service)];
    if (void* object = slot.object.load(std::memory_order_acquire)) return static_cast<T*>(object);
    std::lock_guard<std::recursive_mutex> lock(making_);
    if (!slot.object.load(std::memory_order_relaxed)) {
      T* made = make();
      slot.destroy = [](void* object) { delete static_cast<T*>(object); };
      slot.object.store(made, std::memory_order_release);
    }
    return static_cast<T*>(slot.object.load(std::memory_order_relaxed));
  }
  bool has(Service service) const;

  // Where this context's log lines go; empty: standard error. Used by the
  // log under its own lock.
  std::function<void(const std::string&)>& logSink() { return logSink_; }

 private:
  struct Slot {
    std::atomic<void*> object{nullptr};
    void (*destroy)(void*) = nullptr;
  };
  bool destroyServices();  // true when one was destroyed
  Slot slots_[int(Service::Count)];
  std::recursive_mutex making_;
  std::function<void(const std::string&)> logSink_;
  Context* before_;
};

}  // namespace engine
