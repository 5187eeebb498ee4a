// The functions the app's Java part calls; their names are fixed by the Java
// classes and methods they belong to.
#include <jni.h>

#include "JNIHelper.h"
#include "SystemFunctionManager.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeInit(JNIEnv* env, jobject) {
  JNIHelper::init(env);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeInit(JNIEnv* env,
                                                                               jobject object) {
  SystemFunctionManager::getInstance()->init(env, object);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeDestroy(JNIEnv* env,
                                                                                  jobject) {
  SystemFunctionManager::destroy(env);
}

}  // extern "C"
