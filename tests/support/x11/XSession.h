// A virtual X server (Xvfb) with the desktop game in a real window, driven
// from outside the process by xdotool and looked at through the X server,
// as a person at the screen would meet it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Image.h"

class XSession {
 public:
  ~XSession();
  // Starts Xvfb with a screen of the given size; false when it cannot.
  bool startServer(int width, int height);
  // Starts `program args...` on the display; false when no window titled
  // `title` shows up within the timeout.
  bool startProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& title, double timeoutSeconds);
  bool programRunning();
  void stopProgram();

  // Window-relative pixels (what the game shows, scaled to the window).
  bool click(int x, int y);
  bool key(const std::string& keysym);
  // Resizes the window as a person dragging its border would.
  bool resize(int width, int height);
  // The window's picture now (alpha 255); false when it cannot be read.
  bool capture(engine::Image& out);
  // RGB of the window's pixel; alpha 0 when the window cannot be read.
  engine::Color4B pixel(int x, int y);
  bool savePng(const std::string& path);
  int windowWidth();
  int windowHeight();
  const std::string& display() const { return display_; }

 private:
  int run(const std::vector<std::string>& argv, std::string* out = nullptr);
  bool grab(std::vector<uint8_t>& rgba, int& w, int& h);
  pid_t server_ = -1;
  pid_t program_ = -1;
  std::string display_;
  std::string window_;
};
