/*
 * Runs Xvfb and the game as child processes, sends input through xdotool commands and reads the
 * window's pixels through Xlib. startServer has to come first, since it fills display_, which
 * later children get as DISPLAY. startProgram then finds the window and keeps its id in window_,
 * which input, resizing and captures all rely on. Each xdotool command is waited for, and its exit
 * code decides whether the step succeeded.
 */
#include "XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/platform/Image.h"

namespace {
// The parent returns at once with the child's pid, or -1 when fork fails. The environment is
// changed after the fork, so the test process keeps its own.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, int outFd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A headless harness earlier in this process chose SDL's offscreen driver.
  unsetenv("SDL_VIDEODRIVER");
  if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
  // the parent, and run() hands 127 on as a non-zero result.
  _exit(127);
}

void stop(pid_t& pid) {
  // kill() treats 0 and -1 as whole groups of processes, so an unset pid must not get that far.
  // Setting pid to -1 below also makes a second stop harmless.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Allows 50 waits of 20 ms, about one second, for an orderly exit before SIGKILL.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}
}  // namespace

XSession::~XSession() {
  // The program goes first, while its display still exists.
  stopProgram();
  stop(server_);
}

bool XSession::startServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -displayfd picks a free display and tells us its number.
  server_ = spawn(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
      "", -1);
  // With our copy of the write end closed, the read below returns 0 if Xvfb dies without reporting
  // a display, instead of blocking for good.
  close(fds[1]);
  char buf[32] = {};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  if (n <= 0) return false;
  // Cuts at the newline, so "99\n" becomes ":99".
  display_ = ":" + std::string(buf, strcspn(buf, "\n"));
  return true;
}

int XSession::run(const std::vector<std::string>& argv, std::string* out) {
  int fds[2] = {-1, -1};
  if (out && pipe(fds) != 0) return -1;
  pid_t pid = spawn(argv, display_, out ? fds[1] : -1);
  if (out) {
    // The read loop sees end of file only once no write end is left open, ours included. Output is
    // drained before waitpid, as a child facing a full pipe would never exit.
    close(fds[1]);
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out->append(buf, size_t(n));
    close(fds[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool XSession::startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& title, double timeoutSeconds) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  program_ = spawn(argv, display_, -1);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // Searches about every 100 ms until a visible window matches, and gives up early if the program
  // has ended. After a timeout the program is left running until stopProgram or the destructor.
  while (std::chrono::steady_clock::now() < until) {
    std::string out;
    if (run({"xdotool", "search", "--onlyvisible", "--name", title}, &out) == 0 && !out.empty()) {
      // xdotool prints one id per line, and the first match is taken.
      window_ = out.substr(0, out.find('\n'));
      return true;
    }
    if (!programRunning()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// With WNOHANG, waitpid returns 0 while the child is still running.
bool XSession::programRunning() { return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0; }

void XSession::stopProgram() { stop(program_); }

bool XSession::click(int x, int y) {
  return run({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y),
              "click", "1"}) == 0;
}

bool XSession::key(const std::string& keysym) {
  return run({"xdotool", "key", "--window", window_, keysym}) == 0;
}

bool XSession::resize(int width, int height) {
  // Kept on the screen: X cannot read back a window that reaches past it.
  return run({"xdotool", "windowmove", window_, "0", "0"}) == 0 &&
         run({"xdotool", "windowsize", window_, std::to_string(width), std::to_string(height)}) ==
             0;
}

namespace {
// Xlib's error handler is a plain function shared by the whole process, so it reports to grab()
// through a global.
bool g_xFailed = false;
// A window caught mid-resize cannot be read; that is a failed capture, not
// the end of the test process (Xlib's default handler exits).
int noteXError(Display*, XErrorEvent*) {
  g_xFailed = true;
  return 0;
}
}  // namespace

bool XSession::grab(std::vector<uint8_t>& rgba, int& w, int& h) {
  Display* dpy = XOpenDisplay(display_.c_str());
  if (!dpy) return false;
  g_xFailed = false;
  XErrorHandler previous = XSetErrorHandler(noteXError);
  Window win = Window(std::strtoul(window_.c_str(), nullptr, 10));
  XWindowAttributes attr;
  bool ok = XGetWindowAttributes(dpy, win, &attr) != 0;
  XImage* img =
      ok ? XGetImage(dpy, win, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap) : nullptr;
  if (img) {
    w = attr.width;
    h = attr.height;
    rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by bytes_per_line, which may include padding beyond the visible pixels.
      const uint32_t* row =
          reinterpret_cast<const uint32_t*>(img->data + size_t(y) * img->bytes_per_line);
      for (int x = 0; x < w; ++x) {
        unsigned long p = img->bits_per_pixel == 32 ? row[x] : XGetPixel(img, x, y);
        uint8_t* out = &rgba[(size_t(y) * w + x) * 4];
        // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives 0x33, 0x66,
        // 0x99.
        out[0] = uint8_t((p & img->red_mask) >> 16);
        out[1] = uint8_t((p & img->green_mask) >> 8);
        out[2] = uint8_t(p & img->blue_mask);
        out[3] = 255;
      }
    }
    XDestroyImage(img);
  }
  // Flushes out any outstanding errors while noteXError is still installed.
  XSync(dpy, False);
  XCloseDisplay(dpy);
  XSetErrorHandler(previous);
  return img != nullptr && !g_xFailed;
}

bool XSession::capture(engine::Image& out) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  return grab(rgba, w, h) && out.initWithRawData(rgba.data(), w, h);
}

engine::Color4B XSession::pixel(int x, int y) {
  engine::Image image;
  // Every call captures the whole window anew, and a point outside it gives alpha 0 just as a
  // failed capture does.
  if (!capture(image) || x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight())
    return {0, 0, 0, 0};
  const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool XSession::savePng(const std::string& path) {
  engine::Image image;
  return capture(image) && image.saveToFile(path, true);
}

int XSession::windowWidth() {
  std::string out;
  run({"xdotool", "getwindowgeometry", window_}, &out);
  size_t at = out.find("Geometry: ");
  return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 10);
}

int XSession::windowHeight() {
  std::string out;
  run({"xdotool", "getwindowgeometry", window_}, &out);
  size_t at = out.find("Geometry: ");
  if (at == std::string::npos) return 0;
  // "Geometry: " holds no 'x' itself, so the first one found is the separator: "Geometry: 640x960"
  // gives 960.
  size_t x = out.find('x', at);
  return x == std::string::npos ? 0 : std::atoi(out.c_str() + x + 1);
}
