// Makes the application the desktop runs.
#pragma once

namespace engine {
class Application;
}

namespace desktop {
engine::Application* makeApplication();
}
