// Settings of CFSystemFunction on the desktop.
//
// - Album copies (CFSystemFunction::saveToAlbum) go into the pictures
//   directory, which stands in for the phone's external storage: the one set
//   here, else $PLATTERY_PICTURES_DIR, else $XDG_PICTURES_DIR, else
//   $HOME/Pictures. It is created when first asked for.
// - An e-mail becomes a message file "<milliseconds>.eml" in the outbox, the
//   folder "outbox" of the writable directory. When $PLATTERY_MAIL_PROGRAM
//   names a program, it is started with the message file as its only
//   argument (no shell is involved) and the game does not wait for it.
// - Store pages, rating, news and the end of the session are logged to the
//   platform log (tag "plattery") with what a phone would do.
#pragma once
#include <string>

class DesktopSystemFunction {
 public:
  // "" goes back to the environment's choice.
  static void setPicturesDirectory(const std::string& dir);
  // Without a trailing "/"; "" when no directory can be had.
  static std::string getPicturesDirectory();

  // Ends with "/"; created when first asked for.
  static std::string getOutboxDirectory();

  // Writes a message with the attachment (attachmentPath may be "" for none)
  // into the outbox and hands it to the mail program if one is set up.
  // Returns the message file's path, or "" when nothing could be written.
  static std::string sendMail(const std::string& subject, const std::string& body,
                              const std::string& attachmentPath);
};
