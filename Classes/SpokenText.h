// Every written picture speaks: its voice is named after it
// ("dialog/text_4.png" -> "voice/dialog_text_4.mp3", found through the
// "sounds" search path), and the content tool makes both from one table.
//
// - speak() plays the voice when the picture appears (after `delay` seconds
//   of the node's own time, so a picture removed before then stays silent)
//   and again each time the child touches the picture. The touch is only
//   listened to, never claimed: what lies under the picture still gets it.
// - speakAfter() waits for the voice speaking now (a dialog's question after
//   its title).
// - Voices go through SoundPlayer: they obey the voice switch and duck the
//   music. They are English: under another language nothing is spoken.
#pragma once
#include <string>

namespace engine {
class Node;
}
class Dialog;

class SpokenText {
 public:
  static std::string voiceOf(const std::string& picture);
  static void speak(engine::Node* node, const std::string& picture, float delay = 0);
  static void speakAfter(engine::Node* node, const std::string& picture);
  // A dialog's title (may be null), then its question or notice.
  static void speakDialog(Dialog* dialog, const char* title, const char* content);

 private:
  static void listenForTaps(engine::Node* node, const std::string& voice);
};
