// What the game waits on the page for. A favourite counts as kept only once
// the page has written the storage folder into IndexedDB (the answer comes
// back through plattery_kept); the loading screen hands over once the rest
// of the content has arrived (plattery_content_ready). The answers reach the
// game at the start of the next frame, inside the frame loop.
#pragma once

namespace web {

void installPageWaits();
void deliverPageAnswers();
void answerFromPage(int ticket, bool kept);
void contentArrived();

}  // namespace web
