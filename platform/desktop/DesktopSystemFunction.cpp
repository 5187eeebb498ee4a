// CFSystemFunction on the desktop: see DesktopSystemFunction.h.
#include "platform/desktop/DesktopSystemFunction.h"

#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "CFSystemFunction.h"
#include "engine/base/PlatformLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/desktop/MailMessage.h"
#include "utils/FileUtility.h"

#define DESKTOP_LOG(...) ::engine::platformLog(::engine::LogPriority::Info, "plattery", __VA_ARGS__)
#define DESKTOP_WARN(...) \
  ::engine::platformLog(::engine::LogPriority::Warn, "plattery", __VA_ARGS__)

namespace {

const char* const kAlbumFolder = "Plattery";

std::string& picturesSetting() {
  static std::string dir;
  return dir;
}

std::string& mailProgram() {
  static std::string program = "xdg-email";
  return program;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

int64_t nowMilliseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

bool readWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *bytes = out.str();
  return !in.bad();
}

// Creates a new file in `dir` named "<n>.eml" for the first free n from
// `millis` on; never replaces an existing message.
int createMessageFile(const std::string& dir, int64_t millis, std::string* path) {
  for (int attempt = 0; attempt < 1000; ++attempt, ++millis) {
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".eml", millis);
    *path = dir + name;
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<char*> argvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts a program with these arguments (args[0] is looked up in PATH) and
// does not wait for it: a short-lived middle process forks the program, so
// no zombie is left. An exec failure comes back through a close-on-exec pipe.
bool startDetached(const std::vector<std::string>& args) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  std::vector<char*> argv = argvOf(args);
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(report[0]);
    const pid_t child = ::fork();
    if (child == 0) {
      ::execvp(argv[0], argv.data());
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    ::_exit(child < 0 ? 1 : 0);
  }
  ::close(report[1]);
  if (middle < 0) {
    ::close(report[0]);
    return false;
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n > 0) errno = error;
  return n == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a program (looked up in PATH) and returns the first line it prints;
// "" when it cannot run or fails.
std::string firstLineOf(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "";
  std::vector<char*> argv = argvOf(args);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while (child > 0 &&
         ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) text.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return text.substr(0, text.find('\n'));
}

// XDG_PICTURES_DIR from user-dirs.dirs: "$HOME/..." or an absolute path.
std::string picturesFromUserDirs(const std::string& home) {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) return home + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

std::string userPicturesDirectory() {
  const std::string home = environment("HOME");
  std::string dir = firstLineOf({"xdg-user-dir", "PICTURES"});
  if (!dir.empty() && dir[0] != '/') {
    // Relative to what? Not to wherever the game was started.
    DESKTOP_WARN("xdg-user-dir gave the pictures folder \"%s\", which is not absolute; not used",
                 dir.c_str());
    dir.clear();
  }
  if (dir.empty() && !home.empty()) dir = picturesFromUserDirs(home);
  // A pictures directory set to the home folder itself means "none".
  if ((dir.empty() || dir == home || dir == home + "/") && !home.empty()) dir = home + "/Pictures";
  return dir;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "the folder\n~/Pictures/Plattery\nas 123.jpg": short lines a notice can show.
std::string whereText(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string home = environment("HOME");
  if (!home.empty() && home != "/" && folder.compare(0, home.size(), home) == 0 &&
      (folder.size() == home.size() || folder[home.size()] == '/'))
    folder = "~" + folder.substr(home.size());
  return "the folder\n" + folder + "\nas " + baseName(path);
}

// The e-mail as a message file in the album folder; its path, or "".
std::string writeMessageFile(const MailMessage& message, int64_t millis) {
  const std::string dir = DesktopSystemFunction::getAlbumDirectory();
  if (dir.empty()) return "";
  std::string path;
  const int fd = createMessageFile(dir, millis, &path);
  if (fd < 0) {
    DESKTOP_WARN("e-mail not written: cannot create %s: %s", path.c_str(), std::strerror(errno));
    return "";
  }
  const bool written = writeAll(fd, composeMailMessage(message)) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    DESKTOP_WARN("e-mail not written: writing %s failed", path.c_str());
    ::unlink(path.c_str());
    return "";
  }
  DESKTOP_LOG("e-mail written to %s", path.c_str());
  return path;
}

}  // namespace

void DesktopSystemFunction::setPicturesDirectory(const std::string& dir) {
  picturesSetting() = dir;
}

void DesktopSystemFunction::setMailProgram(const std::string& program) {
  mailProgram() = program.empty() ? "xdg-email" : program;
}

std::string DesktopSystemFunction::getPicturesDirectory() {
  std::string dir = picturesSetting();
  if (dir.empty()) dir = userPicturesDirectory();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty() || dir == "/") return "";
  if (!engine::FileUtils::isDirectoryExist(dir) && !FileUtility::createDirectory(dir)) {
    DESKTOP_WARN("no pictures directory: cannot create %s", dir.c_str());
    return "";
  }
  return dir;
}

std::string DesktopSystemFunction::getAlbumDirectory() {
  const std::string pictures = getPicturesDirectory();
  if (pictures.empty()) return "";
  const std::string dir = pictures + "/" + kAlbumFolder;
  if (!FileUtility::createDirectory(dir)) {
    DESKTOP_WARN("no album folder: cannot create %s", dir.c_str());
    return "";
  }
  return dir + "/";
}

bool DesktopSystemFunction::sendMail(const std::string& subject, const std::string& body,
                                     const std::string& attachmentPath) {
  CFSystemFunction::setShareNote("");
  MailMessage message;
  message.subject = subject;
  message.body = body;
  const int64_t millis = nowMilliseconds();
  message.dateSeconds = millis / 1000;
  if (!attachmentPath.empty()) {
    if (!readWholeFile(attachmentPath, &message.attachmentBytes)) {
      DESKTOP_WARN("e-mail not written: cannot read the picture %s", attachmentPath.c_str());
      return false;
    }
    message.attachmentName = baseName(attachmentPath);
  }
  std::vector<std::string> args = {mailProgram(), "--utf8", "--subject", subject, "--body", body};
  if (!attachmentPath.empty()) args.insert(args.end(), {"--attach", attachmentPath});
  if (startDetached(args)) {
    DESKTOP_LOG("e-mail handed to %s", mailProgram().c_str());
    CFSystemFunction::setShareNote("Your mail program opens a new e-mail with the picture.");
    return true;
  }
  DESKTOP_WARN("cannot start the mail program %s: %s", mailProgram().c_str(), std::strerror(errno));
  const std::string path = writeMessageFile(message, millis);
  if (path.empty()) return false;
  CFSystemFunction::setShareNote("The e-mail is saved in " + whereText(path));
  return true;
}

// --- CFSystemFunction -------------------------------------------------------

void CFSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
  DesktopSystemFunction::sendMail(subject, body, "");
}

void CFSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetName) {
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(assetName);
  if (path.empty()) {
    DESKTOP_WARN("e-mail not written: no content file %s", assetName.c_str());
    return;
  }
  DesktopSystemFunction::sendMail(subject, body, path);
}

void CFSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath) {
  DesktopSystemFunction::sendMail(subject, body, filePath);
}

void CFSystemFunction::popAlertDialog(const std::string& message) {
  DESKTOP_LOG("alert: %s", message.c_str());
}

void CFSystemFunction::showMoreGame() {
  DESKTOP_LOG("more games: would open the maker's other games");
}

void CFSystemFunction::go2MarketDetail(const std::string& packageName) {
  DESKTOP_LOG("store: would open the store page of %s", packageName.c_str());
}

void CFSystemFunction::rating() {
  DESKTOP_LOG("rating: would open the game's store page to rate it");
}

void CFSystemFunction::rateUs() { DESKTOP_LOG("rate us: would ask the player to rate the game"); }

void CFSystemFunction::contactUs() { DESKTOP_LOG("contact: would open a message to the maker"); }

std::string CFSystemFunction::getSDCardPath() {
  return DesktopSystemFunction::getPicturesDirectory();
}

bool CFSystemFunction::checkNetworkAvailable() { return true; }

bool CFSystemFunction::isTablet() { return false; }

float CFSystemFunction::densityScale() { return 1.0f; }

void CFSystemFunction::showNewsBlast(NewsBlastMode) {
  DESKTOP_LOG("news: would show the news announcement");
}

void CFSystemFunction::endSession() { DESKTOP_LOG("end of session"); }

void CFSystemFunction::refreshDCIM(const std::string& path) {
  DESKTOP_LOG("album: %s is in the pictures directory", path.c_str());
  setShareNote("The picture is saved in " + whereText(path));
}
