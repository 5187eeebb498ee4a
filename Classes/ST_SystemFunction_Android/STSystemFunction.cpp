/*
 * Passes each operation straight to the SystemFunctionManager singleton and holds no state of its
 * own, so objects of this class are interchangeable. Failures are handled in the manager: an
 * operation without a result gives its caller no sign of one, and a query returns its fallback.
 */
#include "STSystemFunction.h"

#include "SystemFunctionManager.h"

namespace {
// Fetched anew each time, since the instance is replaced after a destroy().
SystemFunctionManager* manager() { return SystemFunctionManager::getInstance(); }
}  // namespace

void STSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
  manager()->sendEmail(subject, body);
}
void STSystemFunction::popAlertDialog(const std::string& message) {
  manager()->popAlertDialog(message);
}
void STSystemFunction::makeToast(const std::string& message) { manager()->makeToast(message); }
void STSystemFunction::showMoreGame() { manager()->showMoreGame(); }
void STSystemFunction::go2MarketDetail(const std::string& packageName) {
  manager()->go2MarketDetail(packageName);
}
void STSystemFunction::rating() { manager()->rating(); }
void STSystemFunction::rateUs() { manager()->rateUs(); }
void STSystemFunction::contactUs() { manager()->contactUs(); }
void STSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetName) {
  manager()->sendEmailAndAssetPic(subject, body, assetName);
}
void STSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath) {
  manager()->sendEmailAndFilePic(subject, body, filePath);
}
// Empty when the path could not be had; test for that before appending a file name.
std::string STSystemFunction::getSdCardPath() { return manager()->getSdCardPath(); }
bool STSystemFunction::checkNetworkAvailable() { return manager()->checkNetworkAvailable(); }
// True is also the fallback, so it does not prove that the device is a tablet.
bool STSystemFunction::isTabletAvailable() { return manager()->isTabletAvailable(); }
float STSystemFunction::densityScale() { return manager()->densityScale(); }
void STSystemFunction::doNewsBlast() { manager()->doNewsBlast(); }
void STSystemFunction::endSession() { manager()->endSession(); }
void STSystemFunction::refreshDCIM(const std::string& path) { manager()->refreshDCIM(path); }
