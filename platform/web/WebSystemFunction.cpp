// CFSystemFunction in the browser.
//
// - The album is the player's downloads: a picture saved to the album is
//   written under /album (memory only) and handed to the browser as a file
//   to download.
// - An e-mail cannot carry an attachment from a page: the picture downloads
//   and a mailto: link opens the mail program with the subject and a body
//   that says where the picture is; the notice says so too.
// - Store pages, rating, news and the end of the session are logged to the
//   platform log (tag "plattery") with what a phone would do.
#include <emscripten.h>

#include "CFSystemFunction.h"
#include "engine/base/PlatformLog.h"
#include "engine/platform/FileUtils.h"
#include "utils/FileUtility.h"

#define WEB_LOG(...) ::engine::platformLog(::engine::LogPriority::Info, "plattery", __VA_ARGS__)
#define WEB_WARN(...) ::engine::platformLog(::engine::LogPriority::Warn, "plattery", __VA_ARGS__)

namespace {

constexpr const char* kAlbumDir = "/album";

EM_JS(int, pageDownload, (const char* path),
      { return Module.platteryDownload(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, pageMail, (const char* subject, const char* body),
      { Module.platteryMail(UTF8ToString(subject), UTF8ToString(body)); });
EM_JS(int, pageOnline, (), { return navigator.onLine ? 1 : 0; });
EM_JS(double, pageDensity, (), { return window.devicePixelRatio || 1; });

bool download(const std::string& path) {
  if (pageDownload(path.c_str())) return true;
  WEB_WARN("cannot hand %s to the browser", path.c_str());
  return false;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A page cannot attach a file: the mail says where the picture went.
std::string withoutAttachment(std::string body, const std::string& picture) {
  const std::string attached = "The picture is attached.";
  size_t at = body.find(attached);
  const std::string instead = "The picture is in your downloads (" + picture + ").";
  if (at != std::string::npos) return body.replace(at, attached.size(), instead);
  return body;
}

void mailWithDownload(const std::string& subject, const std::string& body,
                      const std::string& path) {
  if (!download(path)) return;
  const std::string name = fileName(path);
  pageMail(subject.c_str(), withoutAttachment(body, name).c_str());
  CFSystemFunction::setShareNote("The picture is in your downloads (" + name +
                                 "): attach it to the e-mail.");
}

}  // namespace

void CFSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
  pageMail(subject.c_str(), body.c_str());
}

void CFSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetName) {
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(assetName);
  if (path.empty()) {
    WEB_WARN("e-mail not sent: no content file %s", assetName.c_str());
    return;
  }
  mailWithDownload(subject, body, path);
}

void CFSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath,
                                           const std::function<void()>& sent) {
  mailWithDownload(subject, body, filePath);
  if (sent) sent();
}

void CFSystemFunction::popAlertDialog(const std::string& message) {
  WEB_LOG("alert: %s", message.c_str());
}

void CFSystemFunction::showMoreGame() { WEB_LOG("more games: would open the maker's other games"); }

bool CFSystemFunction::hasMoreGames() { return false; }  // a page has no store to open

void CFSystemFunction::go2MarketDetail(const std::string& packageName) {
  WEB_LOG("store: would open the store page of %s", packageName.c_str());
}

void CFSystemFunction::rating() { WEB_LOG("rating: would open the game's store page to rate it"); }

void CFSystemFunction::rateUs() { WEB_LOG("rate us: would ask the player to rate the game"); }

void CFSystemFunction::contactUs() { WEB_LOG("contact: would open a message to the maker"); }

std::string CFSystemFunction::getSDCardPath() {
  if (!engine::FileUtils::isDirectoryExist(kAlbumDir)) FileUtility::createDirectory(kAlbumDir);
  return kAlbumDir;
}

bool CFSystemFunction::checkNetworkAvailable() { return pageOnline() != 0; }

bool CFSystemFunction::isTablet() { return false; }

float CFSystemFunction::densityScale() { return float(pageDensity()); }

void CFSystemFunction::showNewsBlast(NewsBlastMode) {
  WEB_LOG("news: would show the news announcement");
}

void CFSystemFunction::endSession() { WEB_LOG("end of session"); }

// The album's picture reaches the player as a download, and the notice says so.
void CFSystemFunction::refreshDCIM(const std::string& path) {
  if (download(path)) setShareNote("The picture is in your downloads (" + fileName(path) + ").");
}
