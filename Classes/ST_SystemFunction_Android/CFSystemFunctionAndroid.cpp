// CFSystemFunction on Android: each operation goes to the app's Java part.
#include "CFSystemFunction.h"
#include "SystemFunctionManager.h"
#include "engine/base/Log.h"

namespace {
// Fetched anew for each call and not kept, because SystemFunctionManager::destroy() drops the
// instance and a saved pointer would dangle.
SystemFunctionManager* manager() { return SystemFunctionManager::getInstance(); }
}  // namespace

void CFSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
  manager()->sendEmail(subject, body);
}
void CFSystemFunction::popAlertDialog(const std::string& message) {
  manager()->popAlertDialog(message);
}
void CFSystemFunction::showMoreGame() { manager()->showMoreGame(); }
// A fixed answer that does not ask the Java part, so it is true even before that part has
// registered.
bool CFSystemFunction::hasMoreGames() { return true; }  // the Java part's store pages
void CFSystemFunction::go2MarketDetail(const std::string& packageName) {
  manager()->go2MarketDetail(packageName);
}
void CFSystemFunction::rating() { manager()->rating(); }
void CFSystemFunction::rateUs() { manager()->rateUs(); }
void CFSystemFunction::contactUs() { manager()->contactUs(); }
void CFSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetName) {
  manager()->sendEmailAndAssetPic(subject, body, assetName);
}
void CFSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath,
                                           const std::function<void()>& sent) {
  manager()->sendEmailAndFilePic(subject, body, filePath);
  // The manager's call returns no result, so this runs as soon as it comes back and tells only
  // that the request was handed over, not that a mail went out. An empty function is skipped.
  if (sent) sent();
}
std::string CFSystemFunction::getSDCardPath() { return manager()->getSdCardPath(); }
// Without the Java object this and isTablet() answer true, so true alone does not prove a
// connection or a tablet.
bool CFSystemFunction::checkNetworkAvailable() { return manager()->checkNetworkAvailable(); }
bool CFSystemFunction::isTablet() { return manager()->isTabletAvailable(); }
// Falls back to 0 without the Java object, so a caller must not divide by it unchecked.
float CFSystemFunction::densityScale() { return manager()->densityScale(); }

// The mode is ignored here: whichever is passed, the same Java call is made.
void CFSystemFunction::showNewsBlast(NewsBlastMode) {
  engine::log("%s", __PRETTY_FUNCTION__);
  manager()->doNewsBlast();
}

void CFSystemFunction::endSession() { manager()->endSession(); }
void CFSystemFunction::refreshDCIM(const std::string& path) { manager()->refreshDCIM(path); }
