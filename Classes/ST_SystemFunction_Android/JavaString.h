// Text between the game (UTF-8) and Java (UTF-16).
//
// The conversion goes through UTF-16 on purpose: JNI's "UTF" string calls
// use Java's modified UTF-8, which garbles characters outside the Basic
// Multilingual Plane (emoji, for one). Malformed input becomes U+FFFD.
#pragma once
#include <jni.h>

#include <string>

// A new local reference, or null (with a Java exception pending) when the VM
// is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

// "" for a null reference.
std::string toUtf8String(JNIEnv* env, jstring text);

// The conversions themselves, on plain buffers.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* text, size_t length);
