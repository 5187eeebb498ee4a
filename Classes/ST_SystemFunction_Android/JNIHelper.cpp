/*
 * Remembers the Java VM because a JNIEnv is valid only on its own thread, whereas the VM can give
 * any thread its own.
 */
#include "JNIHelper.h"

#include "BridgeLog.h"

namespace {
JavaVM* g_javaVM = nullptr;
}

bool JNIHelper::init(JNIEnv* env) {
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
    BRIDGE_LOGE("get JavaVM Failed!");
    return false;
  }
  g_javaVM = vm;
  return true;
}

JavaVM* JNIHelper::getJavaVM() { return g_javaVM; }

JNIEnv* JNIHelper::getJNIEnv() {
  if (!g_javaVM) return nullptr;
  JavaVMAttachArgs args;
  args.version = JNI_VERSION_1_6;
  args.name = const_cast<char*>("NativeThread");
  args.group = nullptr;
  JNIEnv* env = nullptr;
#ifdef __ANDROID__
  // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**.
  jint rc = g_javaVM->AttachCurrentThread(&env, &args);
#else
  jint rc = g_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
  return rc == JNI_OK ? env : nullptr;
}
