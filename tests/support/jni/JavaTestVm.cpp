/*
 * Starts a Java VM inside the test process on the first env() call and wraps the JNI calls the
 * tests need. createVm() also has the recorder class load the bridge library, so native methods
 * are ready before env() returns. The other helpers reach Java through env() and the cached
 * recorder class, and most finish with expectNoPendingException(), so a Java error fails the test
 * that caused it.
 */
#include "JavaTestVm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The VM is never destroyed (a process can start only one), so what it
// allocated for itself is still held at exit; only our own leaks count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

namespace javatest {
namespace {

const char kRecorder[] = "com/common/android/jni/STSystemFunction";

// Uses its own local env throughout. Calling env() or recorderClass() from here would re-enter the
// static initialiser that is still running. Null means that the VM, the class or the library
// failed, and env() then aborts.
JNIEnv* createVm() {
  std::string classPath = std::string("-Djava.class.path=") + PLATTERY_JNI_CLASSES;
  JavaVMOption options[2];
  // The option holds only a pointer, so classPath has to live until the VM has been created.
  options[0].optionString = const_cast<char*>(classPath.c_str());
  options[1].optionString = const_cast<char*>("-Xcheck:jni");
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_6;
  args.nOptions = 2;
  args.options = options;
  // An option the VM does not know makes creation fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;

  // Java resolves the native methods in the bridge library by their exported names.
  jclass recorder = env->FindClass(kRecorder);
  if (!recorder) {
    env->ExceptionDescribe();
    return nullptr;
  }
  jmethodID load = env->GetStaticMethodID(recorder, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(PLATTERY_JNI_LIBRARY);
  if (load) env->CallStaticVoidMethod(recorder, load, path);
  // A failed method lookup and an exception thrown by the call both leave an exception pending, so
  // one branch reports either.
  if (!load || env->ExceptionCheck()) {
    env->ExceptionDescribe();
    return nullptr;
  }
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(recorder);
  return env;
}

jclass recorderClass() {
  // FindClass gives a local reference, which is not valid for good; the global reference is what
  // makes caching the class in a static sound.
  static jclass cls = static_cast<jclass>(env()->NewGlobalRef(env()->FindClass(kRecorder)));
  return cls;
}

// Looks only at static methods of the recorder class. The signature must match exactly, for
// example "()[B" for no arguments and a byte array result.
jmethodID staticMethod(const char* name, const char* signature) {
  jmethodID id = env()->GetStaticMethodID(recorderClass(), name, signature);
  EXPECT_NE(id, nullptr) << name;
  return id;
}

}  // namespace

// A JNIEnv belongs to one thread. The cached pointer is that of the thread that made the first
// call, so these helpers must run on that thread.
JNIEnv* env() {
  static JNIEnv* env = createVm();
  if (!env) {
    std::fprintf(stderr, "the Java VM could not be started\n");
    std::abort();
  }
  return env;
}

// Needs a constructor without arguments. The result is a global reference, so it survives later
// JNI calls and stays alive until the caller deletes it.
jobject newObject(const char* className) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(className);
  if (!cls) {
    // The failed lookup leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    e->ExceptionClear();
    ADD_FAILURE() << "no class " << className;
    return nullptr;
  }
  jobject local = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
  expectNoPendingException();
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  e->DeleteLocalRef(cls);
  return global;
}

void callVoid(jobject object, const char* name) {
  JNIEnv* e = env();
  jclass cls = e->GetObjectClass(object);
  jmethodID method = e->GetMethodID(cls, name, "()V");
  e->DeleteLocalRef(cls);
  // ASSERT returns from this function, so a null method ID never reaches the call.
  ASSERT_NE(method, nullptr) << name;
  e->CallVoidMethod(object, method);
  expectNoPendingException();
}

std::vector<std::string> takeCalls() {
  JNIEnv* e = env();
  auto bytes = static_cast<jbyteArray>(
      e->CallStaticObjectMethod(recorderClass(), staticMethod("takeCalls", "()[B")));
  expectNoPendingException();
  std::string all(static_cast<size_t>(e->GetArrayLength(bytes)), '\0');
  e->GetByteArrayRegion(bytes, 0, static_cast<jsize>(all.size()),
                        reinterpret_cast<jbyte*>(all.data()));
  e->DeleteLocalRef(bytes);
  std::vector<std::string> calls;
  // No bytes means no calls. Without this return the push after the loop would add one empty
  // entry.
  if (all.empty()) return calls;
  size_t start = 0;
  // The byte 0x1e separates entries and does not end them: "a", 0x1e, "b" gives "a" from the loop
  // and "b" from the push after it.
  for (size_t end; (end = all.find('\x1e', start)) != std::string::npos; start = end + 1) {
    calls.push_back(all.substr(start, end - start));
  }
  calls.push_back(all.substr(start));
  return calls;
}

void answer(const std::string& sdCardPath, bool network, bool tablet, float density) {
  JNIEnv* e = env();
  // The path crosses as raw bytes because NewStringUTF expects modified UTF-8, which differs from
  // ordinary UTF-8 for some characters.
  jbyteArray path = e->NewByteArray(static_cast<jsize>(sdCardPath.size()));
  e->SetByteArrayRegion(path, 0, static_cast<jsize>(sdCardPath.size()),
                        reinterpret_cast<const jbyte*>(sdCardPath.data()));
  // The arguments are variadic and unchecked by the C++ compiler, so they must follow the
  // signature: byte array, two booleans, float.
  e->CallStaticVoidMethod(recorderClass(), staticMethod("answer", "([BZZF)V"), path,
                          static_cast<jboolean>(network), static_cast<jboolean>(tablet),
                          static_cast<jfloat>(density));
  expectNoPendingException();
  e->DeleteLocalRef(path);
}

void failIn(const std::string& method) {
  JNIEnv* e = env();
  jstring name = e->NewStringUTF(method.c_str());
  e->CallStaticVoidMethod(recorderClass(), staticMethod("failIn", "(Ljava/lang/String;)V"), name);
  expectNoPendingException();
  e->DeleteLocalRef(name);
}

std::string lastThreadName() {
  JNIEnv* e = env();
  auto name = static_cast<jstring>(e->CallStaticObjectMethod(
      recorderClass(), staticMethod("lastThreadName", "()Ljava/lang/String;")));
  expectNoPendingException();
  const char* chars = e->GetStringUTFChars(name, nullptr);
  // Copied before the release below, after which chars may no longer be read.
  std::string out = chars;
  e->ReleaseStringUTFChars(name, chars);
  e->DeleteLocalRef(name);
  return out;
}

void expectNoPendingException() {
  JNIEnv* e = env();
  if (e->ExceptionCheck()) {
    // Describing comes first, since there is nothing to print once the exception is cleared.
    // Clearing it lets later JNI calls work after the failure is recorded.
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "a Java exception is pending";
  }
}

}  // namespace javatest
