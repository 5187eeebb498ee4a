// The calls into the app's Java part.
//
// - The Java side registers its system-function object through the native
//   entry nativeInit, which runs init(); until then, and after destroy(),
//   every call logs "SystemFunctionManager::<operation>() failed!" and does
//   nothing (queries return their fallback: "", true, true, 0).
// - Each call attaches the calling thread to the VM (JNIHelper::getJNIEnv).
// - A Java exception thrown by a call is cleared and counts as a failed call.
// - All log lines go to the platform log at error priority, tag "from jni".
#pragma once
#include <jni.h>

#include <initializer_list>
#include <string>

class SystemFunctionManager {
 public:
  // The one instance, created on first use.
  static SystemFunctionManager* getInstance();
  // Drops both global references and the instance (nativeDestroy).
  static void destroy(JNIEnv* env);

  // Caches the object's class, looks up the Java methods and caches the
  // object. False at the first thing that fails, after logging which.
  bool init(JNIEnv* env, jobject object);

  void sendEmail(const std::string& subject, const std::string& body);
  void popAlertDialog(const std::string& message);
  void makeToast(const std::string& message);
  void showMoreGame();
  void go2MarketDetail(const std::string& packageName);
  void rating();
  void contactUs();
  void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                            const std::string& assetName);
  void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                           const std::string& filePath);
  std::string getSdCardPath();
  bool checkNetworkAvailable();
  bool isTabletAvailable();
  float densityScale();
  void rateUs();
  void dismissRateUs();  // does nothing
  void doNewsBlast();
  void endSession();
  void refreshDCIM(const std::string& path);

  // The Java methods, in the order they are looked up.
  enum Method {
    kSendMailByIntent,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    kRateUs,
    kNewsBlast,
    kEndSession,
    kRefreshDCIM,
    kMethodCount
  };

 private:
  SystemFunctionManager() = default;
  void releaseReferences(JNIEnv* env);

  // The environment for calling `method`, or null after logging `failure`.
  JNIEnv* prepare(Method method, const char* failure) const;
  // Clears a pending Java exception; false (after logging `failure`) if there was one.
  bool succeeded(JNIEnv* env, const char* failure) const;
  void callVoid(Method method, const char* failure, std::initializer_list<std::string> texts);

  jclass m_classSF = nullptr;
  jobject m_stSFJava = nullptr;
  jmethodID m_methods[kMethodCount] = {};
};
