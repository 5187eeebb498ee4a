// Settings of CFSystemFunction on the desktop.
//
// - Album copies (CFSystemFunction::saveToAlbum) go into a "Plattery" folder
//   in the user's pictures directory, which stands in for the phone's
//   external storage: the one set here (tests), else what
//   `xdg-user-dir PICTURES` prints, else XDG_PICTURES_DIR from
//   $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), else
//   $HOME/Pictures. The notice after a save says where the picture went
//   (CFSystemFunction::getShareNote).
// - An e-mail goes to `xdg-email` (subject, body and the picture as its
//   arguments; no shell is involved). The storage worker waits for its exit
//   status, up to 3 s (a program still running then has opened the mail
//   program's composer); the frame loop never waits. Where the program
//   cannot be started or ends with a failure (xdg-email's 3: no mail
//   program behind it), the e-mail becomes a complete message file
//   "<milliseconds>.eml" in the same Plattery folder, and the notice says
//   where it is.
// - Nothing else outside the game's storage is written.
// - There are no other games to show (hasMoreGames is false, so the home
//   screen has no "more games" button). Store pages, rating, news and the
//   end of the session are logged to the platform log (tag "plattery") with
//   what a phone would do.
#pragma once
#include <functional>
#include <string>

class DesktopSystemFunction {
 public:
  // "" goes back to the user's own pictures directory.
  static void setPicturesDirectory(const std::string& dir);
  // Without a trailing "/"; "" when no directory can be had.
  static std::string getPicturesDirectory();
  // The pictures directory's "Plattery" folder, created (0700) when first
  // asked for; ends with "/"; "" when it cannot be had.
  static std::string getAlbumDirectory();

  // The program called as xdg-email is ("xdg-email" from PATH by default;
  // tests put in a recorder, or a name that does not exist).
  static void setMailProgram(const std::string& program);

  // Hands the e-mail to the mail program, or writes it as a message file
  // (attachmentPath may be "" for none; the picture is read at once). Once
  // that is known, on the main thread: the share note is set, then `done`
  // gets false when neither happened. `done` may be empty.
  static void sendMail(const std::string& subject, const std::string& body,
                       const std::string& attachmentPath, const std::function<void(bool)>& done);
};
