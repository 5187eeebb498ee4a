/*
 * Builds the text of an e-mail with an optional attachment, entirely in memory. composeMailMessage
 * writes the headers, a text part, the attachment part and the closing boundary in that order.
 * What comes from outside passes through a helper first: the subject is encoded when it is not
 * plain, the file name is reduced to harmless characters, and body and attachment become base64.
 * No state is kept between calls.
 */
#include "platform/desktop/MailMessage.h"

#include <cstdio>
#include <ctime>

namespace {

const char kCrlf[] = "\r\n";

bool isPlainHeaderText(const std::string& text) {
  // An unencoded subject goes out as one line; 900 characters plus "Subject: " stay below the 998
  // that RFC 5322 allows for a line.
  if (text.size() > 900) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Cuts UTF-8 text into pieces of at most `limit` bytes without splitting a character.
size_t utf8PieceLength(const std::string& text, size_t start, size_t limit) {
  size_t end = start + limit;
  if (end >= text.size()) return text.size() - start;
  while (end > start && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end > start ? end - start : limit;
}

// RFC 2047 encoded words, each well under 76 characters, folded onto lines of their own.
std::string encodeHeaderText(const std::string& text) {
  if (isPlainHeaderText(text)) return text;
  std::string out;
  for (size_t start = 0; start < text.size();) {
    // 45 bytes become 60 base64 characters, 72 with the 12 of the wrapper.
    const size_t length = utf8PieceLength(text, start, 45);
    // A line break followed by a space continues the same header. Readers drop the white space
    // between neighbouring encoded words, so the pieces join without a gap.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + encodeBase64(text.substr(start, length), 0) + "?=";
    start += length;
  }
  return out;
}

// Names come from fixed English tables because the header format demands them whatever the locale.
// 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
std::string rfc5322Date(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  tm utc;
  gmtime_r(&t, &utc);
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday],
                utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
  return buffer;
}

// Only characters that need no quoting in a header parameter.
std::string safeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
    out += keep ? c : '_';
  }
  return out.empty() ? "picture" : out;
}

}  // namespace

std::string encodeBase64(const std::string& bytes, size_t lineLength) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t column = 0;
  auto put = [&](char c) {
    out += c;
    if (lineLength && ++column == lineLength) {
      out += kCrlf;
      column = 0;
    }
  };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) {
      // Without the unsigned cast a byte of 0x80 or more could be negative and overwrite the bytes
      // already gathered with ones. Missing bytes count as 0: "M" (0x4D) gives the group 0x4D0000
      // and the output "TQ==".
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    }
    put(kAlphabet[(group >> 18) & 63]);
    put(kAlphabet[(group >> 12) & 63]);
    put(n > 1 ? kAlphabet[(group >> 6) & 63] : '=');
    put(n > 2 ? kAlphabet[group & 63] : '=');
  }
  // Ends a last line that is not full; a full one already has its CRLF, so 57 bytes at length 76
  // give one line end, not two.
  if (lineLength && column) out += kCrlf;
  return out;
}

std::string mimeTypeForFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  // Lower-cases ASCII letters only, independent of the locale, so "A.JPG" counts as jpg.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  return "application/octet-stream";
}

std::string composeMailMessage(const MailMessage& message) {
  // Base64 never contains "=_", so this boundary cannot occur inside a part.
  char boundary[48];
  // 1700000000 s and 4096 attachment bytes give "=_plattery_6553f100_1000". Even with two 16-digit
  // numbers it has 44 characters, which fits the buffer.
  std::snprintf(boundary, sizeof boundary, "=_plattery_%llx_%zx",
                static_cast<unsigned long long>(message.dateSeconds),
                message.attachmentBytes.size());
  std::string out;
  out += "MIME-Version: 1.0\r\n";
  out += "Date: " + rfc5322Date(message.dateSeconds) + kCrlf;
  out += "Subject: " + encodeHeaderText(message.subject) + kCrlf;
  out += "X-Unsent: 1\r\n";
  out += std::string("Content-Type: multipart/mixed; boundary=\"") + boundary + "\"\r\n";
  out += kCrlf;
  out += "This is a message in MIME format.\r\n";
  out += std::string("\r\n--") + boundary + kCrlf;
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  out += encodeBase64(message.body, 76);
  // The name decides, not the bytes, so an empty file is still attached.
  if (!message.attachmentName.empty()) {
    const std::string name = safeFileName(message.attachmentName);
    out += std::string("\r\n--") + boundary + kCrlf;
    out += "Content-Type: " + mimeTypeForFileName(name) + "; name=\"" + name + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    out += encodeBase64(message.attachmentBytes, 76);
  }
  out += std::string("\r\n--") + boundary + "--\r\n";
  return out;
}
