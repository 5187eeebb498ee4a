/*
 * Holds the game's callbacks until the page answers. The hooks set by installPageWaits() store
 * them, the exported functions at the end only record what the page reports, and
 * deliverPageAnswers() runs the matching callbacks from the frame loop.
 */
#include "PageWaits.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace web {
namespace {

std::map<int, std::function<void(bool)>> g_asked;
std::vector<std::pair<int, bool>> g_answered;
int g_nextTicket = 1;

std::vector<std::function<void()>> g_contentWaits;
bool g_contentHere = false, g_contentArrived = false;

EM_JS(void, pageKeep, (int ticket), { Module.platteryKeep(ticket); });

}  // namespace

void answerFromPage(int ticket, bool kept) { g_answered.emplace_back(ticket, kept); }

void contentArrived() { g_contentArrived = true; }

void installPageWaits() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setKeepHook([](std::function<void(bool)> done) {
    int ticket = g_nextTicket++;
    g_asked[ticket] = std::move(done);
    pageKeep(ticket);
  });
  files->setContentHook([](std::function<void()> ready) {
    if (g_contentHere)
      ready();
    else
      g_contentWaits.push_back(std::move(ready));
  });
}

void deliverPageAnswers() {
  if (g_contentArrived && !g_contentHere) {
    // Set before the callbacks run, so a content wait that one of them asks for is answered at
    // once instead of queued.
    g_contentHere = true;
    std::vector<std::function<void()>> waits;
    waits.swap(g_contentWaits);
    for (auto& ready : waits) ready();
  }
  std::vector<std::pair<int, bool>> answers;
  // An answer recorded while these callbacks run stays in g_answered for the next call.
  answers.swap(g_answered);
  for (const auto& [ticket, kept] : answers) {
    auto it = g_asked.find(ticket);
    if (it == g_asked.end()) continue;
    std::function<void(bool)> done = std::move(it->second);
    // Erased before the call, so a ticket answered twice runs its callback once: the second lookup
    // finds nothing.
    g_asked.erase(it);
    if (done) done(kept);
  }
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void plattery_kept(int ticket, int kept) {
  web::answerFromPage(ticket, kept != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void plattery_content_ready() { web::contentArrived(); }
