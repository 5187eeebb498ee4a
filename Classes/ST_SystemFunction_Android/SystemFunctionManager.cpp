/*
 * Calls methods of one registered Java object through JNI. init() resolves the method table into
 * m_methods and stores the object last; from then on each operation goes through prepare(), the
 * Java call and succeeded(), with callVoid() doing this for the operations that return nothing.
 * The global references and method ids are the shared state: init() replaces them and destroy()
 * drops them, after which the Java side has to register again before calls get through.
 */
#include "SystemFunctionManager.h"

#include <vector>

#include "BridgeLog.h"
#include "JNIHelper.h"
#include "JavaString.h"

namespace {

// One Java method to look up: its name, its JNI signature, and the line logged if it is not found.
// Name and signature must match the Java class exactly, or init() fails at that row.
struct MethodRow {
  const char* name;
  const char* signature;
  const char* lookupFailure;
};

// Indexed by SystemFunctionManager::Method.
const MethodRow kMethodRows[] = {
    {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V",
     "get Method SendEmail id Failed!"},
    {"popAlertDialog", "(Ljava/lang/String;)V", "get Method popAlertDialog id Failed!"},
    {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
    {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
    {"go2MarketDetail", "(Ljava/lang/String;)V", "get MethodGo2MarketDetail id Failed!"},
    {"rating", "()V", "get MethodRating id Failed!"},
    {"contactUs", "()V", "get MethodContactUs id Failed!"},
    {"sendEmailAndAssetPic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndAssetPic id Failed!"},
    {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndFilePic id Failed!"},
    {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
    {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
    {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!"},
    {"densityScale", "()F", "get MethodDensityScale id Failed!"},
    {"rating", "()V", "get MethodRateUs id Failed!"},
    {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
    {"endSession", "()V", "get MethodEndSession id Failed!"},
    {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
};
// Catches a missing or surplus row, but not two rows in the wrong order: a new method needs its
// enumerator and its row at the same position.
static_assert(sizeof kMethodRows / sizeof kMethodRows[0] == SystemFunctionManager::kMethodCount,
              "one row per method");

SystemFunctionManager* g_instance = nullptr;

}  // namespace

SystemFunctionManager* SystemFunctionManager::getInstance() {
  if (!g_instance) g_instance = new SystemFunctionManager();
  return g_instance;
}

// Without an instance there is nothing to release, so repeated calls are harmless. A later
// getInstance() creates a new object with no references, and its operations fail until init() runs
// on it.
void SystemFunctionManager::destroy(JNIEnv* env) {
  if (!g_instance) return;
  // Must come before the delete, which by itself would leave the global references held in the VM.
  g_instance->releaseReferences(env ? env : JNIHelper::getJNIEnv());
  delete g_instance;
  g_instance = nullptr;
}

// The fields are cleared even without an environment, so prepare() turns calls away from then on.
// Method ids are not references and need no deleting, but they belong to the class being let go
// and must not outlive it here.
void SystemFunctionManager::releaseReferences(JNIEnv* env) {
  if (env) {
    if (m_stSFJava) env->DeleteGlobalRef(m_stSFJava);
    if (m_classSF) env->DeleteGlobalRef(m_classSF);
  }
  m_stSFJava = nullptr;
  m_classSF = nullptr;
  for (jmethodID& id : m_methods) id = nullptr;
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
  if (!env) return false;
  // This happens before the new object is looked at, so if the new registration fails the old one
  // is gone as well.
  releaseReferences(env);  // a second registration replaces the first
  jclass localClass = object ? env->GetObjectClass(object) : nullptr;
  if (localClass) {
    // GetObjectClass gives a local reference, which ends when the native call returns to Java; the
    // global one lasts until releaseReferences().
    m_classSF = static_cast<jclass>(env->NewGlobalRef(localClass));
    env->DeleteLocalRef(localClass);
  }
  // Reached with null when there was no object, or when its class or the global reference could
  // not be had.
  if (!m_classSF) {
    BRIDGE_LOGE("get STSystemFunction class Failed!");
    return false;
  }
  for (int i = 0; i < kMethodCount; ++i) {
    m_methods[i] = env->GetMethodID(m_classSF, kMethodRows[i].name, kMethodRows[i].signature);
    if (!m_methods[i]) {
      // The failed look-up leaves a NoSuchMethodError pending; the Java
      // caller must not receive it, the log line and false say it all.
      if (env->ExceptionCheck()) env->ExceptionClear();
      BRIDGE_LOGE("%s", kMethodRows[i].lookupFailure);
      // The class and the ids found so far stay cached, but m_stSFJava is still null, so prepare()
      // refuses even the methods that were found.
      return false;
    }
  }
  // Stored last on purpose: a non-null m_stSFJava tells prepare() that the whole table was
  // resolved.
  m_stSFJava = env->NewGlobalRef(object);
  if (!m_stSFJava) {
    if (env->ExceptionCheck()) env->ExceptionClear();
    BRIDGE_LOGE("Cache stSFJava Failed!");
    return false;
  }
  return true;
}

// The registration is tested first, so a thread is not attached to the VM for a call that cannot
// be made.
JNIEnv* SystemFunctionManager::prepare(Method method, const char* failure) const {
  JNIEnv* env = (m_stSFJava && m_methods[method]) ? JNIHelper::getJNIEnv() : nullptr;
  if (!env) BRIDGE_LOGE("%s", failure);
  return env;
}

// Has to run straight after a Java call and before its result is used: with an exception pending
// the result means nothing and most JNI functions may not be called.
bool SystemFunctionManager::succeeded(JNIEnv* env, const char* failure) const {
  if (!env->ExceptionCheck()) return true;
  env->ExceptionClear();
  BRIDGE_LOGE("%s", failure);
  return false;
}

// Runs a Java method that takes only strings and returns nothing. The texts must match the
// parameters in the method's signature in number and order, since JNI does not check them:
// kSendEmailAndAssetPic needs three, kRating none.
void SystemFunctionManager::callVoid(Method method, const char* failure,
                                     std::initializer_list<std::string> texts) {
  JNIEnv* env = prepare(method, failure);
  if (!env) return;
  std::vector<jvalue> args;
  bool made = true;
  for (const std::string& text : texts) {
    jvalue value;
    value.l = newJavaString(env, text);
    // One string that could not be created is enough to skip the call. Its pending exception is
    // then found by succeeded(), which logs the same failure line as for a call that threw.
    made = made && value.l;
    args.push_back(value);
  }
  // The array form of the call takes any number of arguments, so one function serves signatures
  // with none to three strings.
  if (made) env->CallVoidMethodA(m_stSFJava, m_methods[method], args.data());
  succeeded(env, failure);
  // Freed by hand because an attached native thread does not return to Java, which is what would
  // otherwise release local references; they would pile up with each call.
  for (const jvalue& value : args) {
    if (value.l) env->DeleteLocalRef(value.l);
  }
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& body) {
  callVoid(kSendMailByIntent, "SystemFunctionManager::sendEmail() failed!", {subject, body});
}

void SystemFunctionManager::popAlertDialog(const std::string& message) {
  callVoid(kPopAlertDialog, "SystemFunctionManager::popAlertDialog() failed!", {message});
}

void SystemFunctionManager::makeToast(const std::string& message) {
  callVoid(kMakeToast, "SystemFunctionManager::makeToast() failed!", {message});
}

void SystemFunctionManager::showMoreGame() {
  callVoid(kShowMoreGame, "SystemFunctionManager::showMoreGame() failed!", {});
}

void SystemFunctionManager::go2MarketDetail(const std::string& packageName) {
  callVoid(kGo2MarketDetail, "SystemFunctionManager::Go2MarketDetail() failed!", {packageName});
}

void SystemFunctionManager::rating() {
  callVoid(kRating, "SystemFunctionManager::rating() failed!", {});
}

void SystemFunctionManager::contactUs() {
  callVoid(kContactUs, "SystemFunctionManager::ContactUs() failed!", {});
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject,
                                                 const std::string& body,
                                                 const std::string& assetName) {
  callVoid(kSendEmailAndAssetPic, "SystemFunctionManager::sendEmailAndAssetPic() failed!",
           {subject, body, assetName});
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath) {
  callVoid(kSendEmailAndFilePic, "SystemFunctionManager::sendEmailAndFilePic() failed!",
           {subject, body, filePath});
}

std::string SystemFunctionManager::getSdCardPath() {
  const char* failure = "SystemFunctionManager::getSdCardPath() failed!";
  JNIEnv* env = prepare(kGetSdCardPath, failure);
  if (!env) return "";
  jobject result = env->CallObjectMethod(m_stSFJava, m_methods[kGetSdCardPath]);
  // After an exception there is no result to convert or release.
  if (!succeeded(env, failure)) return "";
  std::string path = toUtf8String(env, static_cast<jstring>(result));
  if (result) env->DeleteLocalRef(result);
  return path;
}

// Falls back to true, so a broken bridge does not make the game act as if it were offline.
bool SystemFunctionManager::checkNetworkAvailable() {
  const char* failure = "SystemFunctionManager::checkNetworkAvailable() failed!";
  JNIEnv* env = prepare(kCheckNetworkAvailable, failure);
  if (!env) return true;
  const jboolean result = env->CallBooleanMethod(m_stSFJava, m_methods[kCheckNetworkAvailable]);
  // The exception check decides first; only without one does Java's own answer count.
  return succeeded(env, failure) ? result == JNI_TRUE : true;
}

bool SystemFunctionManager::isTabletAvailable() {
  const char* failure = "SystemFunctionManager::isTabletAvailable() failed!";
  JNIEnv* env = prepare(kIsTabletAvailable, failure);
  if (!env) return true;
  const jboolean result = env->CallBooleanMethod(m_stSFJava, m_methods[kIsTabletAvailable]);
  return succeeded(env, failure) ? result == JNI_TRUE : true;
}

// The fallback 0 is not a usable scale, which lets callers tell it from a real density.
float SystemFunctionManager::densityScale() {
  const char* failure = "SystemFunctionManager::densityScale() failed!";
  JNIEnv* env = prepare(kDensityScale, failure);
  if (!env) return 0;
  const jfloat result = env->CallFloatMethod(m_stSFJava, m_methods[kDensityScale]);
  return succeeded(env, failure) ? result : 0;
}

// Has its own row and id, but that row also names the Java method "rating", so it does the same as
// rating().
void SystemFunctionManager::rateUs() {
  callVoid(kRateUs, "SystemFunctionManager::rateUs() failed!", {});
}

void SystemFunctionManager::dismissRateUs() {}

void SystemFunctionManager::doNewsBlast() {
  callVoid(kNewsBlast, "SystemFunctionManager::doNewsBlast() failed!", {});
}

void SystemFunctionManager::endSession() {
  callVoid(kEndSession, "SystemFunctionManager::endSession() failed!", {});
}

// The path is handed on as it is; any checking is left to the Java method.
void SystemFunctionManager::refreshDCIM(const std::string& path) {
  callVoid(kRefreshDCIM, "SystemFunctionManager::refreshDCIM() failed!", {path});
}
