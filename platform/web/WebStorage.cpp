/*
 * Each keep request parks its callback under a fresh ticket number and passes that number to the
 * page; the replies queue up until deliverStorageAnswers matches them back to their callbacks.
 */
#include "WebStorage.h"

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

EM_JS(void, pageKeep, (int ticket), { Module.platteryKeep(ticket); });

}  // namespace

void answerFromPage(int ticket, bool kept) { g_answered.emplace_back(ticket, kept); }

void installStorageKeeper() {
  engine::FileUtils::getInstance()->setKeepHook([](std::function<void(bool)> done) {
    int ticket = g_nextTicket++;
    g_asked[ticket] = std::move(done);
    pageKeep(ticket);
  });
}

void deliverStorageAnswers() {
  // Taking the queue out first keeps this loop valid if a callback causes another answer, which
  // then waits for the next call.
  std::vector<std::pair<int, bool>> answers;
  answers.swap(g_answered);
  for (const auto& [ticket, kept] : answers) {
    auto it = g_asked.find(ticket);
    if (it == g_asked.end()) continue;
    std::function<void(bool)> done = std::move(it->second);
    // Erased before the call, so a callback may ask again and a repeated ticket finds nothing.
    g_asked.erase(it);
    if (done) done(kept);
  }
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void plattery_kept(int ticket, int kept) {
  web::answerFromPage(ticket, kept != 0);
}
