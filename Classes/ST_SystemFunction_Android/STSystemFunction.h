// A second facade over SystemFunctionManager with the same operations as
// CFSystemFunction; kept for Java-side tooling, the screens use
// CFSystemFunction.
#pragma once
#include <string>

class STSystemFunction {
 public:
  void sendEmail(const std::string& subject, const std::string& body);
  void popAlertDialog(const std::string& message);
  void makeToast(const std::string& message);
  void showMoreGame();
  void go2MarketDetail(const std::string& packageName);
  void rating();
  void rateUs();
  void contactUs();
  void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                            const std::string& assetName);
  void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                           const std::string& filePath);
  std::string getSdCardPath();
  bool checkNetworkAvailable();
  bool isTabletAvailable();
  float densityScale();
  void doNewsBlast();
  void endSession();
  void refreshDCIM(const std::string& path);
};
