// A complete e-mail as one MIME message (RFC 5322 + 2045-2047), ready to be
// saved as an .eml file that mail programs open as an unsent draft.
//
// - The body is UTF-8 text; the attachment, if any, is raw bytes. Both are
//   sent base64-encoded, so no content can break the message's structure.
// - The subject stays readable when it is short printable ASCII; anything
//   else (other scripts, line breaks) is carried in encoded words, so it can
//   never start a header of its own.
#pragma once
#include <cstdint>
#include <string>

struct MailMessage {
  std::string subject;
  std::string body;
  std::string attachmentName;  // file name shown to the reader; "" = no attachment
  std::string attachmentBytes;
  int64_t dateSeconds = 0;  // wall-clock time of the Date header (UTC)
};

// The message text, lines ending in CRLF.
std::string composeMailMessage(const MailMessage& message);

// Standard base64 (RFC 4648) in lines of at most `lineLength` characters,
// each ending in CRLF; lineLength 0 gives one line without line end.
std::string encodeBase64(const std::string& bytes, size_t lineLength);

// "image/png", "image/jpeg" or "application/octet-stream", by extension.
std::string mimeTypeForFileName(const std::string& name);
