/*
 * Hides the concrete AppDelegate behind the engine's Application type for callers.
 */
#include "AppFactory.h"

#include "AppDelegate.h"

namespace desktop {

engine::Application* makeApplication() { return new AppDelegate(); }

}  // namespace desktop
