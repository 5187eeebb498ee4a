// Makes the application the front ends run.
#pragma once

namespace engine {
class Application;
}

namespace shell {
engine::Application* makeApplication();
}
