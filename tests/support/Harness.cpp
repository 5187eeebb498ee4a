#include "Harness.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AdapterScreen.h"
#include "FlipLesson.h"
#include "SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "platform/desktop/DesktopSystemFunction.h"
#include "platform/shell/SdlView.h"

namespace testing_support {

// mkdtemp replaces the X's in place, so it gets the string's own writable buffer. With TMPDIR
// unset or empty, prefix "a" gives the pattern "/tmp/a-XXXXXX". The result ends in a slash so
// callers can append names directly; it is empty on failure.
std::string Harness::makeTempDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) + "/" : "";
}

// Works depth first because rmdir removes only an empty directory. The empty name that
// makeTempDir() returns on failure is ignored.
void Harness::removeTree(const std::string& dir) {
  if (dir.empty()) return;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      std::string path = dir + "/" + e->d_name;
      struct stat st;
      // lstat describes a symbolic link itself, not its target, so a link to a directory is
      // unlinked instead of being followed out of the tree.
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        removeTree(path);
      else
        unlink(path.c_str());
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}

bool Harness::quickPass() {
  const char* quick = std::getenv("PLATTERY_TEST_QUICK");
  return quick && std::strcmp(quick, "1") == 0;
}

Harness::Harness(engine::Size frame, std::function<engine::Application*()> makeApp,
                 StorageArg storageArg) {
  shell::useOffscreenVideo();
  root_ = makeTempDir("plattery-test");
  storage_ = root_;
  std::string bootStorage = root_;
  if (storageArg == StorageArg::Relative) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) && chdir(root_.c_str()) == 0) {
      cwd_ = cwd;
      bootStorage = "st";
      storage_ = root_ + "st/";
    }
  }
  // The sound player lives for the process: it reads this test's (absent)
  // settings, not the volumes and switches the test before left it with.
  engine::FileUtils::getInstance()->setWritablePath(storage_);
  engine::UserDefault::reset();
  SoundPlayer::getInstance()->initVolume();
  engine::UserDefault::reset();
  FlipLesson::forget();  // each harness is a new run of the game
  engine::Device::setAccelerometerEnabled(false);
  DesktopSystemFunction::setPicturesDirectory(storage_ + "Pictures/");
  // Tests never start the desktop's real mail program.
  DesktopSystemFunction::setMailProgram("plattery-test-no-mail-program");
  auto audio = std::make_unique<engine::RecordingBackend>();
  audio_ = audio.get();
  engine::AudioEngine::getInstance()->setBackend(std::move(audio));
  engine::Director::getInstance()->setDrawsFrames(!quickPass());
  shell::BootOptions o;
  o.frame = frame;
  o.headless = true;
  o.storage = bootStorage;
  booted_ = driver_.boot(o, makeApp);
}

Harness::~Harness() {
  // A voice still speaking would go on ducking the next test's music and
  // be stopped by its first voice: the sound player outlives the test.
  SoundPlayer::getInstance()->stopVoice();
  driver_.shutdown();
  // The next test starts from the plain layout, whatever this one's device
  // was: the one GL view back at 640 × 960, the design area and the backdrop
  // at the engine's own.
  if (shell::SdlView* view = shell::SdlView::current()) view->setFrameSize(engine::Size(640, 960));
  engine::Director::getInstance()->setDesignResolutionSize(640, 960,
                                                           engine::ResolutionPolicy::SHOW_ALL);
  engine::Director::getInstance()->setBackdropColor(engine::Color4F(0, 0, 0, 1));
  g_oOffset = engine::Vec2::ZERO;
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::UserDefault::reset();
  // The audio engine keeps its volumes from one sound system to the next.
  engine::AudioEngine::getInstance()->setEffectsVolume(1);
  engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1);
  engine::AudioEngine::getInstance()->setBackend(nullptr);
  engine::Director::getInstance()->setDrawsFrames(true);
  if (!cwd_.empty() && chdir(cwd_.c_str()) != 0) std::perror(cwd_.c_str());
  removeTree(root_);
}

engine::Image Harness::capture() {
  engine::Director::getInstance()->renderFrame();
  engine::Image image;
  if (driver_.view())
    engine::Renderer::getInstance()->readWindow(driver_.view()->getDrawableSize(), image);
  return image;
}

// Pixels are four bytes each in rows without padding: in an image 640 wide, (2, 1) starts at byte
// (640 + 2) * 4 = 2568. Coordinates outside the image give transparent black, not a read past the
// buffer.
engine::Color4B Harness::pixelAt(const engine::Image& image, int x, int y) const {
  if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return {0, 0, 0, 0};
  const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::string Harness::shotPath(const std::string& name) const {
  const char* dir = std::getenv("PLATTERY_TEST_SHOTS");
  return (dir && *dir ? std::string(dir) + "/" : root_ + "shots/") + name + ".png";
}

bool Harness::screenshot(const std::string& name) {
  std::string path = shotPath(name);
  unlink(path.c_str());  // an older shot of the same name proves nothing
  // Cutting at the last slash also covers names with a folder: "a/b" needs the directory "a" under
  // the shots directory.
  engine::FileUtils::createDirectories(path.substr(0, path.find_last_of('/')));
  return driver_.screenshot(path) && engine::FileUtils::isRegularFile(path);
}

// Tests a node before its children and stops at the first match, so a parent wins over its
// descendants. A null root gives null, which lets find() run without a scene.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& test) {
  if (!root) return nullptr;
  if (test(root)) return root;
  for (engine::Node* c : root->getChildren())
    if (engine::Node* hit = findNode(c, test)) return hit;
  return nullptr;
}

}  // namespace testing_support
