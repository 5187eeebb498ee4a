// CFSystemFunction on the desktop: see DesktopSystemFunction.h.
#include "platform/desktop/DesktopSystemFunction.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "CFSystemFunction.h"
#include "FavoriteStorageWorker.h"
#include "engine/base/PlatformLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/desktop/MailMessage.h"
#include "utils/FileUtility.h"

#define DESKTOP_LOG(...) ::engine::platformLog(::engine::LogPriority::Info, "plattery", __VA_ARGS__)
#define DESKTOP_WARN(...) \
  ::engine::platformLog(::engine::LogPriority::Warn, "plattery", __VA_ARGS__)

namespace {

const char* const kAlbumFolder = "Plattery";

// A function-local static is built on first use, so the setting works whatever order the program's
// globals are initialised in. Empty means that no directory was set and the user's own one is
// looked up.
std::string& picturesSetting() {
  static std::string dir;
  return dir;
}

std::string& mailProgram() {
  static std::string program = "xdg-email";
  return program;
}

// Unset and empty variables both come back as "". The null check matters because a std::string
// must not be built from a null pointer.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Wall-clock time. The seconds are widened before the multiplication, so the product cannot
// overflow where time_t is 32 bits: 5 s and 250999 µs give 5250.
int64_t nowMilliseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

// An empty file counts as read: inserting its empty buffer sets the fail bit on `out`, but `in` is
// not bad, so the result is true with no bytes.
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
  // `dir` must end with "/", since the name is simply appended. O_EXCL makes the existence test
  // and the creation one step, so two writers cannot get the same file. Only EEXIST moves on to
  // the next number; another error returns at once with errno intact for the caller's log line,
  // and `path` then holds the name last tried.
  for (int attempt = 0; attempt < 1000; ++attempt, ++millis) {
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".eml", millis);
    *path = dir + name;
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// write() may take just part of the data, so the loop goes on from `done`. An interrupted call is
// repeated; a result of 0 counts as failure, as repeating it could loop forever.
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

// The pointers refer to the strings inside `args`, which must stay alive and unchanged until the
// exec. exec finds the end of the list by the closing null.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// What became of a program handed the e-mail.
struct ProgramRun {
  enum Kind { Exited, StillRunning, NotStarted } kind = NotStarted;
  int status = -1;  // Exited: its exit status (128 + N when killed by signal N)
  int error = 0;    // NotStarted: why (an errno value)
};

// Starts a program with these arguments (args[0] is looked up in PATH) and
// waits up to `waitMs` for its exit status. The program runs under a watcher
// of its own that init adopts, so a program still running then (a composer
// that stays open) leaves no zombie; the watcher reports through a pipe.
// Call from a worker thread: it blocks.
ProgramRun runWatched(const std::vector<std::string>& args, int waitMs) {
  enum : int { kExecFailed = 1, kExit = 2 };
  ProgramRun run;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    run.error = errno;
    return run;
  }
  std::vector<char*> argv = argvOf(args);
  const pid_t middle = ::fork();
  if (middle == 0) {
    // Only async-signal-safe calls from here on: the game has threads.
    ::close(report[0]);
    if (::fork() != 0) ::_exit(0);
    ::signal(SIGPIPE, SIG_IGN);  // the game may have stopped listening
    const pid_t child = ::fork();
    if (child == 0) {
      ::execvp(argv[0], argv.data());
      const int failed[2] = {kExecFailed, errno};
      (void)!::write(report[1], failed, sizeof failed);
      ::_exit(127);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int exited[2] = {kExit, child < 0           ? 127
                                  : WIFEXITED(status) ? WEXITSTATUS(status)
                                                      : 128 + WTERMSIG(status)};
    (void)!::write(report[1], exited, sizeof exited);
    ::_exit(0);
  }
  ::close(report[1]);
  if (middle < 0) {
    run.error = errno;
    ::close(report[0]);
    return run;
  }
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  run.kind = ProgramRun::StillRunning;
  pollfd watch = {report[0], POLLIN, 0};
  for (int left = waitMs;;) {
    const int64_t before = nowMilliseconds();
    const int ready = ::poll(&watch, 1, left);
    if (ready < 0 && errno == EINTR) {
      left -= int(nowMilliseconds() - before);
      if (left > 0) continue;
    }
    if (ready <= 0) break;  // still running: it has the e-mail
    int message[2];
    ssize_t n;
    while ((n = ::read(report[0], message, sizeof message)) < 0 && errno == EINTR) {
    }
    if (n != ssize_t(sizeof message)) {
      // The watcher went without a word: nothing is known to have opened.
      run.kind = ProgramRun::NotStarted;
      run.error = EIO;
      break;
    }
    if (message[0] == kExecFailed) {
      run.kind = ProgramRun::NotStarted;
      run.error = message[1];
      break;
    }
    run.kind = ProgramRun::Exited;
    run.status = message[1];
    break;
  }
  ::close(report[0]);
  return run;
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
    // The program gets no input and its error messages are dropped. The descriptors made by dup2
    // do not inherit close-on-exec, so they survive the exec while the pipe's own ends are closed
    // by it.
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
  // Reads to the end before waiting: a program that prints more than the pipe holds would
  // otherwise block while the parent waits for it. The end of input is seen only because the
  // parent has closed its own write end. After a failed fork `child` is -1 and both loops are
  // skipped.
  while (child > 0 &&
         ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) text.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  // Without a line break find gives npos, and substr then returns the whole text.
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
  // The character after the home path must be "/" or the end, so a sibling folder is not
  // shortened: with HOME "/home/u", "/home/u/Pictures" becomes "~/Pictures", but
  // "/home/u2/Pictures" stays as it is.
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
  // fsync brings write errors to light that would otherwise appear after success was reported.
  const bool written = writeAll(fd, composeMailMessage(message)) && ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when writing has
  // failed.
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

// The directory is worked out anew on each call, so a changed setting takes effect at once.
// Trailing slashes go first, because callers append "/" themselves; "/" itself is refused, which
// keeps album folders out of the file system's root.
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

namespace {
// A mail program that has not ended by then has opened its composer.
constexpr int kMailWaitMs = 3000;

struct MailOutcome {
  bool done = false;  // handed to the mail program, or saved as a file
  std::string note;   // for the notice
  std::vector<std::pair<bool, std::string>> lines;  // (warning?, text) for the log
};

// On the storage worker: the mail program's answer, and the message file
// where it has none.
MailOutcome deliverMail(const std::vector<std::string>& args, const MailMessage& message,
                        int64_t millis) {
  MailOutcome out;
  const ProgramRun run = runWatched(args, kMailWaitMs);
  if (run.kind != ProgramRun::NotStarted && run.status <= 0) {
    out.lines.push_back({false, "e-mail handed to " + args[0]});
    out.note = "Your mail program opens a new e-mail with the picture.";
    out.done = true;
    return out;
  }
  out.lines.push_back(
      {true, run.kind == ProgramRun::NotStarted
                 ? "cannot start the mail program " + args[0] + ": " + std::strerror(run.error)
                 : "the mail program " + args[0] + " ended with status " +
                       std::to_string(run.status) + "; no e-mail was opened"});
  const std::string path = writeMessageFile(message, millis);
  if (path.empty()) return out;
  out.note = "The e-mail is saved in " + whereText(path);
  out.done = true;
  return out;
}
}  // namespace

void DesktopSystemFunction::sendMail(const std::string& subject, const std::string& body,
                                     const std::string& attachmentPath,
                                     const std::function<void(bool)>& done) {
  CFSystemFunction::setShareNote("");
  MailMessage message;
  message.subject = subject;
  message.body = body;
  const int64_t millis = nowMilliseconds();
  message.dateSeconds = millis / 1000;
  if (!attachmentPath.empty()) {
    // Read now: the game writes the next e-mail's picture to the same path.
    if (!readWholeFile(attachmentPath, &message.attachmentBytes)) {
      DESKTOP_WARN("e-mail not written: cannot read the picture %s", attachmentPath.c_str());
      if (done) done(false);
      return;
    }
    message.attachmentName = baseName(attachmentPath);
  }
  std::vector<std::string> args = {mailProgram(), "--utf8", "--subject", subject, "--body", body};
  if (!attachmentPath.empty()) args.insert(args.end(), {"--attach", attachmentPath});
  auto outcome = std::make_shared<MailOutcome>();
  FavoriteStorageWorker::getInstance()->post(
      [outcome, args, message, millis] { *outcome = deliverMail(args, message, millis); },
      [outcome, done] {
        for (const auto& [warning, line] : outcome->lines) {
          if (warning)
            DESKTOP_WARN("%s", line.c_str());
          else
            DESKTOP_LOG("%s", line.c_str());
        }
        CFSystemFunction::setShareNote(outcome->note);
        if (done) done(outcome->done);
      });
}

// --- CFSystemFunction -------------------------------------------------------

void CFSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
  DesktopSystemFunction::sendMail(subject, body, "", nullptr);
}

void CFSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetName) {
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(assetName);
  if (path.empty()) {
    DESKTOP_WARN("e-mail not written: no content file %s", assetName.c_str());
    return;
  }
  DesktopSystemFunction::sendMail(subject, body, path, nullptr);
}

void CFSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath,
                                           const std::function<void()>& sent) {
  DesktopSystemFunction::sendMail(subject, body, filePath, [sent](bool) {
    if (sent) sent();
  });
}

void CFSystemFunction::popAlertDialog(const std::string& message) {
  DESKTOP_LOG("alert: %s", message.c_str());
}

void CFSystemFunction::showMoreGame() {
  DESKTOP_LOG("more games: would open the maker's other games");
}

bool CFSystemFunction::hasMoreGames() { return false; }  // no store on the desktop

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

// A fixed answer: nothing is probed, so it is true even on a machine that is offline.
bool CFSystemFunction::checkNetworkAvailable() { return true; }

bool CFSystemFunction::isTablet() { return false; }

float CFSystemFunction::densityScale() { return 1.0f; }

void CFSystemFunction::showNewsBlast(NewsBlastMode) {
  DESKTOP_LOG("news: would show the news announcement");
}

void CFSystemFunction::endSession() { DESKTOP_LOG("end of session"); }

// Nothing is scanned or copied here and the file is not checked, so the notice is right only if
// the picture has already been written to `path`.
void CFSystemFunction::refreshDCIM(const std::string& path) {
  DESKTOP_LOG("album: %s is in the pictures directory", path.c_str());
  setShareNote("The picture is saved in " + whereText(path));
}
