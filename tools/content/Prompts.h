// Everything the game writes for the child that is also spoken: each entry is
// a text picture and the voice that speaks it, made from the same English
// words (Strings.cpp holds the words of every language).
//
// - `picture` is the file under resources/, `name` the name the game loads it
//   by; the voice is voiceFile(name) (the game derives it the same way).
// - The grown-ups' gate numbers are not here: they are never spoken, or a
//   child who knows digits could follow them through the gate.
// Pure data: the content tests build it too.
#pragma once
#include <string>
#include <vector>

namespace content {

enum class PromptKind { Title, DialogTitle, DialogText, Notice, GrownUps };

struct Prompt {
  PromptKind kind;
  const char* picture;
  const char* name;
  const char* text = "";  // the English words of the string table (Strings.cpp)
};

const std::vector<Prompt>& prompts();
// The words of the prompt the game loads by `name` ("" when there is none).
std::string promptText(const std::string& name);

// "dialog/text_4.png" -> "sounds/voice/dialog_text_4.mp3" (under resources/).
std::string voiceFile(const std::string& name);

}  // namespace content
