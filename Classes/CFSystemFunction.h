// The platform's own services as the screens see them: e-mail, the photo
// album, the store, the storage path, the news announcement.
//
// Make one on the stack where it is needed; it holds nothing. Which platform
// answers is chosen when the program is linked:
// - Android: the JNI bridge in ST_SystemFunction_Android/ forwards each call
//   to the app's Java part (calls made before the Java side has registered
//   itself log a failure line and return the fallback value);
// - desktop: platform/desktop/ writes album copies into the pictures
//   directory and e-mails into message files, and logs the rest.
//
// All calls come from the engine's main thread.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Image;
}

// Passed to showNewsBlast; the value is not used.
enum NewsBlastMode {
  kNewsBlastModeDefault = 0,
};

class CFSystemFunction {
 public:
  void sendEmail(const std::string& subject, const std::string& body);
  void popAlertDialog(const std::string& message);
  void makeToast(const std::string& message);  // does nothing
  void showMoreGame();
  // Whether the platform has the maker's other games to show: the home
  // screen offers "more games" only then (on a phone, not on the desktop or
  // in a browser).
  bool hasMoreGames();
  void go2MarketDetail(const std::string& packageName);
  void rating();
  void rateUs();
  void contactUs();
  void showPrivacy();  // does nothing

  // E-mail with a picture attached: a content file by name, or a file path.
  void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                            const std::string& assetName);
  // `sent` runs on the main thread once the platform has the e-mail (or has
  // failed to take it) and getShareNote() says where it went: at once on a
  // phone, after the mail program's answer on the desktop.
  void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                           const std::string& filePath,
                           const std::function<void()>& sent = nullptr);

  // A writable directory for pictures the player keeps, without a trailing
  // "/"; "" when there is none.
  std::string getSDCardPath();
  bool checkNetworkAvailable();
  bool isTablet();
  float densityScale();

  void showNewsBlast(NewsBlastMode mode);
  // Tells the platform the session ends; returns before the engine is ended.
  void endSession();

  // Makes a new picture file at `path` visible in the device's gallery.
  void refreshDCIM(const std::string& path);

  // Writes `image` as JPEG into getSDCardPath() + "/" + folder, named by the
  // wall-clock milliseconds ("1735000000123.jpg"; the next free number if
  // that name is taken) and flushed to the disk; on success refreshDCIM with
  // its path, then `done` with whether the file was written. With no storage path or no
  // image nothing is written and `done` gets false. `done` may be empty.
  void saveToAlbum(engine::Image* image, const std::function<void(bool)>& done,
                   const std::string& folder);

  // A sentence for the grown-up about where the last album copy or e-mail
  // went, for the notice that follows it; "" where the platform shows that
  // itself (the phone's gallery and mail app). Each share starts it afresh.
  static const std::string& getShareNote();
  static void setShareNote(const std::string& note);
};
