/*
 * Hands out a new AppDelegate that GameDriver::boot takes into its unique_ptr.
 */
#include "platform/shell/AppFactory.h"

#include "AppDelegate.h"

namespace shell {

engine::Application* makeApplication() { return new AppDelegate(); }

}  // namespace shell
