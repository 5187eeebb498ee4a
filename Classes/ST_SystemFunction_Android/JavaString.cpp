/*
 * Converts text in two stages, bytes to code points and code points to the target encoding, so
 * that each direction handles malformed input at one place. newJavaString() and toUtf8String() add
 * only the JNI copying around the plain conversions.
 */
#include "JavaString.h"

#include <vector>

namespace {

const char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances `i`; malformed bytes give U+FFFD
// and consume one byte, so decoding always makes progress.
char32_t decodeUtf8(const std::string& s, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  int extra;
  char32_t cp;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so these lead
  // bytes are refused along with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // i + extra is the index of the last byte needed. For a text ending in E2 82, i = 0 and extra =
  // 2 reach the size 2, so E2 gives one U+FFFD and 82 gives another on the next call.
  if (i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }  // cut short
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point that needs this many extra bytes. E0 80 80 decodes to 0, below 0x800,
  // and is refused as overlong; ED A0 80 gives D800, a surrogate, and is refused too.
  const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeUtf8(utf8, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits, 0x3D, make D83D and the
      // lower ten, 0x200, make DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
  std::string out;
  // Only a starting size, since one UTF-16 unit can grow to three bytes.
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;  // a lone surrogate
    }
    appendUtf8(out, cp);
  }
  return out;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
  const std::u16string utf16 = utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
  // The length is passed explicitly, so a zero character inside the text does not end it.
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                        static_cast<jsize>(utf16.size()));
}

std::string toUtf8String(JNIEnv* env, jstring text) {
  if (!text) return "";
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> chars(length);
  env->GetStringRegion(text, 0, length, chars.data());
  return utf16ToUtf8(reinterpret_cast<const char16_t*>(chars.data()), chars.size());
}
