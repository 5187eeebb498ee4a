/*
 * Tracks the instance made last without owning it; destroying an older one leaves the pointer
 * alone.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }
Application::Application() { g_instance = this; }
Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

}  // namespace engine
