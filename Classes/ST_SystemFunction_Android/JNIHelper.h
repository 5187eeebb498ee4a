// Keeps the Java VM the app runs in and hands out the calling thread's JNI
// environment.
#pragma once
#include <jni.h>

class JNIHelper {
 public:
  // Stores the VM that `env` belongs to; the launch activity calls this
  // first thing. False (with the log line "get JavaVM Failed!") when the VM
  // cannot be had.
  static bool init(JNIEnv* env);

  static JavaVM* getJavaVM();

  // Attaches the calling thread to the VM (JNI 1.6, thread name
  // "NativeThread") and returns its environment; attaching a thread that is
  // attached already is harmless. The thread is never detached here. Null
  // when there is no VM yet or attaching fails.
  static JNIEnv* getJNIEnv();
};
