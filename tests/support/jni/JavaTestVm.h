// The JVM of the bridge test and the Java side's recorder
// (com.common.android.jni.STSystemFunction in tests/jni/java).
#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace javatest {

// The main thread's environment; the first call starts the VM with the test
// classes on its class path and loads the bridge library into it.
JNIEnv* env();

// A new global reference to `new className()`, or null (test failure noted).
jobject newObject(const char* className);
// Calls the instance method `name` "()V" from C++ as Java code would.
void callVoid(jobject object, const char* name);

// The calls recorded since the last take, "name|arg|arg" each.
std::vector<std::string> takeCalls();
void answer(const std::string& sdCardPath, bool network, bool tablet, float density);
void failIn(const std::string& method);
std::string lastThreadName();

// Fails the current test if a Java exception is pending (and clears it).
void expectNoPendingException();

}  // namespace javatest
