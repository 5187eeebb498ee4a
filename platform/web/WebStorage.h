// The game's saves and the browser's storage: a favourite counts as kept
// only once the page has written the storage folder into IndexedDB (the
// page's answer comes back through plattery_kept). The answers are handed
// to the game at the start of the next frame, inside the frame loop.
#pragma once

namespace web {

void installStorageKeeper();
void deliverStorageAnswers();
void answerFromPage(int ticket, bool kept);

}  // namespace web
