/*
 * Turns the samples of one report run into rows of text and prints them as a Markdown table.
 * buildRows calls the row builders in table order: frames at rest for each screen, motion,
 * hitches, start-up, memory. Each builder first checks that its samples are there and otherwise
 * gives a row from unmeasured() with the reason; with samples it reduces them to medians, worsts
 * or percentiles, words the figure and its reference, and judges them against the limits at the
 * top. Verdicts use the raw numbers, never the rounded text. The input is only read, and the
 * builders share no state beyond the row list they append to.
 */
#include "Table.h"

#include <algorithm>
#include <cstdio>

namespace perf {

namespace {

// The goals, as limits.
constexpr double kFrameMs = 16.7;            // every frame at rest
// frameRow, wholeFrameRow, startupRow and motionRow spell their limits by hand in the goal text,
// so a limit changed here has to be changed there too. The hitch and memory goals follow by
// themselves through limitText.
constexpr double kOfSdl = 0.9;               // frame at rest against SDL2 drawing the same quads
constexpr double kHandOffMs = 8;             // main-thread hitch of the next button
constexpr double kFavouriteMs = 5;           // main-thread hitch of the favourite save
constexpr double kShareMs = 0.3;             // the eaten share
constexpr double kStartupOverBareMs = 30;    // first frame, over SDL's bare GL view
constexpr double kPeakMb = 170;              // VmHWM over one road
constexpr double kFlatMb = 1;                // growth after the warm-up road
constexpr double kWorstInMotionMs = 33;      // a large frame in motion: none over two frames
constexpr double kWindowOverHeadless = 1.1;  // a real window's frames beside headless

// 50, 16.7: a limit as people write it.
std::string limitText(double limit) {
  char buf[32];
  // %g drops trailing zeros, so 8 comes out as "8" and 0.3 as "0.3".
  std::snprintf(buf, sizeof buf, "%g", limit);
  return buf;
}

// Each number picks its own precision in ms(): a median of 9.5 and a worst of 12.34 give "9.50 ·
// 12.3 ms".
std::string medianWorst(const Stats& s) { return ms(s.median) + " · " + ms(s.worst) + " ms"; }
// Takes kilobytes of 1024 bytes, and a MB here is 1024 of them: 1536 gives "1.5 MB".
std::string mb(long kb) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", double(kb) / 1024);
  return buf;
}
// The sign is written apart and mb() gets the magnitude, so that -2048 reads "−2.0 MB" with a true
// minus sign; no change reads "+0.0 MB".
std::string signedMb(long kb) { return (kb >= 0 ? "+" : "−") + mb(kb >= 0 ? kb : -kb); }

// The false at the end is what makes the report exit with status 1. An empty reason becomes "no
// samples".
Row unmeasured(const std::string& what, const std::string& goal, const std::string& why) {
  return Row{what, "not measured: " + (why.empty() ? std::string("no samples") : why),
             "",   goal,
             "—",  false};
}

// Every miss brings its own semicolon and the last one is taken off again: misses a and b give
// "no: a; b".
std::string joinMisses(const std::vector<std::string>& misses) {
  if (misses.empty()) return "yes";
  std::string out = "no:";
  for (const std::string& m : misses) out += " " + m + ";";
  out.pop_back();
  return out;
}

// What the frames at rest drew: "12 skipped, 3 partial (4 % of the window), 0 whole".
std::string drawnText(const ScreenSamples& s) {
  char buf[128];
  // partialShare is a sum over the partial frames, so it is averaged here: 0.12 over 3 frames
  // gives 4 %. With no partial frame the 0.0 avoids dividing by zero.
  std::snprintf(buf, sizeof buf, "%d skipped, %d partial (%.0f %% of the window), %d whole",
                s.skipped, s.partial, s.partial ? 100 * s.partialShare / s.partial : 0.0, s.whole);
  return buf;
}

// The frame as the game presents it at rest (a frame like the last one is
// not drawn again, a changed part alone is redrawn), each kind counted;
// against SDL2, drawn whole both: ours and SDL2's drawing the same quads.
Row frameRow(const std::string& screen, const ReportInput& in) {
  const std::string what = "Frame at rest: " + screen;
  const std::string goal = "< 16.7 ms; drawn whole ≤ 0.9 × SDL2";
  const ScreenSamples* found = nullptr;
  if (in.roads) {
    // A screen without an entry leaves found null, and so still gets a row that says it was not
    // measured.
    auto it = in.roads->screens.find(screen);
    if (it != in.roads->screens.end()) found = &it->second;
  }
  if (!found || found->frameCpu.empty()) return unmeasured(what, goal, in.problem);
  const ScreenSamples& s = *found;
  Stats cpu = summarise(s.frameCpu), done = summarise(s.frameFinished);
  Stats oursCpu = summarise(s.ours.cpu), oursDone = summarise(s.ours.finished);
  Stats sdlCpu = summarise(s.sdl.cpu), sdlDone = summarise(s.sdl.finished);
  // The comparison needs finished times from both sides and a texture change count; a negative
  // count means there is none. in.roads cannot be null here, since found came out of it.
  if (sdlDone.count == 0 || oursDone.count == 0 || s.textureChanges < 0)
    return unmeasured(what, goal,
                      in.roads->problem.empty() ? "no SDL2 reference" : in.roads->problem);
  Row r;
  r.what = what;
  r.figure = "as presented: CPU " + medianWorst(cpu) + ", finished " + medianWorst(done) + " (" +
             drawnText(s) + ")";
  char ratio[64];
  // For the text only. The verdict below multiplies instead of dividing, so a zero SDL2 median
  // does no harm there.
  std::snprintf(ratio, sizeof ratio, "%.2f",
                sdlDone.median > 0 ? oursDone.median / sdlDone.median : 0);
  r.reference = "drawn whole, the same " + std::to_string(s.quads) + " quads: ours CPU " +
                ms(oursCpu.median) + ", finished " + ms(oursDone.median) + " ms (" +
                std::to_string(s.wholeDrawCalls) + " draw calls for " +
                std::to_string(s.textureChanges) + " texture changes); SDL2 CPU " +
                ms(sdlCpu.median) + ", finished " + ms(sdlDone.median) + " ms; " + ratio + " ×";
  r.goal = goal;
  std::vector<std::string> misses;
  // Ours at 9.2 ms against SDL2's 10 ms is over 9.0, a miss worded "drawn whole 0.92 × SDL2". A
  // ratio shown as 0.90 can still miss, as 9.04 against 10 does.
  if (oursDone.median > sdlDone.median * kOfSdl)
    misses.push_back(std::string("drawn whole ") + ratio + " × SDL2");
  // The worst frame as presented is judged, not the median, and exactly 16.7 ms already misses.
  if (done.worst >= kFrameMs) misses.push_back("a frame of " + ms(done.worst) + " ms");
  r.met = joinMisses(misses);
  r.measured = true;
  return r;
}

// The worst sample is held to the limit, which itself still passes; the reference is shown by its
// median and has no part in the verdict. Without reference samples the row counts as unmeasured.
Row hitchRow(const std::string& what, const HitchSamples* h, const std::string& reference,
             double limit, const std::string& problem) {
  std::string goal = "≤ " + limitText(limit) + " ms";
  if (!h || h->ms.empty() || h->referenceMs.empty()) return unmeasured(what, goal, problem);
  Stats s = summarise(h->ms), ref = summarise(h->referenceMs);
  std::string note = h->note.empty() ? "" : "; " + h->note;
  Row r{what, medianWorst(s), reference + ": " + ms(ref.median) + " ms" + note, goal, "", true};
  // Compared before rounding, so 8.004 ms against a limit of 8 reads "no: 8.00 ms".
  r.met = s.worst <= limit ? "yes" : "no: " + ms(s.worst) + " ms";
  return r;
}

// The worst whole frame a hitch lands in, each time, beside the handler's
// own share (the row before).
Row wholeFrameRow(const std::string& what, const HitchSamples* h, const std::string& problem) {
  const std::string goal = "< 16.7 ms";
  // The handler's samples are required as well, because the reference column quotes their median.
  if (!h || h->frameMs.empty() || h->ms.empty()) return unmeasured(what, goal, problem);
  Stats s = summarise(h->frameMs);
  Row r{what,
        medianWorst(s),
        "of which its handler: " + ms(summarise(h->ms).median) + " ms",
        goal,
        "",
        true};
  r.met = s.worst < kFrameMs ? "yes" : "no: " + ms(s.worst) + " ms";
  return r;
}

void addHitches(const ReportInput& in, std::vector<Row>& rows) {
  const Measurements* m = in.roads;
  // The measurements' own problem is the closer reason and wins over the one that stopped the
  // roads.
  std::string problem = m && !m->problem.empty() ? m->problem : in.problem;
  // The labels are put together before hitchRow can turn a null away, so each use of m in them
  // needs its own check.
  rows.push_back(
      hitchRow("Next-button hand-off (two pictures), main thread", m ? &m->handOff : nullptr,
               "libdeflate level 1, the same two " + (m ? m->handOff.what : "") + " pictures",
               kHandOffMs, problem));
  rows.push_back(wholeFrameRow("Hand-off: the worst whole frame of it (press to read-backs)",
                               m ? &m->handOff : nullptr, problem));
  rows.push_back(hitchRow("Favourite save, 640 × 960 canvas, main thread",
                          m ? &m->favourite : nullptr,
                          "libdeflate level 1, the 640 × 960 picture and its " +
                              (m ? m->favourite.what : "") + " thumbnail",
                          kFavouriteMs, problem));
  rows.push_back(wholeFrameRow("Favourite kept: the worst whole frame from yes to its notice",
                               m ? &m->favourite : nullptr, problem));
  rows.push_back(
      hitchRow("Eaten share, the game's path (" + (m ? m->share.what : std::string()) + ")",
               m ? &m->share : nullptr,
               "read-back + vectorised count of a " + (m ? m->share.referenceWhat : std::string()) +
                   " canvas",
               kShareMs, problem));
  // The limit is a whole frame, and here 16.7 ms itself passes; the row after it demands strictly
  // less.
  rows.push_back(hitchRow("Bite (two stamps)", m ? &m->bite : nullptr,
                          "two plain stamps of the masks into canvases of those sizes", kFrameMs,
                          problem));
  rows.push_back(
      wholeFrameRow("Bite: the whole frame it lands in", m ? &m->bite : nullptr, problem));
}

Row startupRow(const StartupFigures* f) {
  const std::string what = "Start-up to the loading picture on screen", goal = "≤ bare + 30 ms";
  if (!f || f->gameMs.empty() || f->bareMs.empty())
    return unmeasured(what, goal, f ? f->problem : "");
  Stats game = summarise(f->gameMs), bare = summarise(f->bareMs);
  std::string runs = std::to_string(game.count) + (game.count == 1 ? " run" : " runs");
  Row r{what,
        medianWorst(game) + " (plattery --headless, " + runs + ")",
        "SDL's offscreen GL view alone, one cleared frame: " + ms(bare.median) + " ms",
        goal,
        "",
        true};
  // Median against median, so one slow start does not fail the row: with bare at 40 ms, the game
  // passes up to 70 ms.
  r.met = game.median <= bare.median + kStartupOverBareMs ? "yes" : "no";
  return r;
}

void addMemory(const ReportInput& in, std::vector<Row>& rows) {
  const MemoryFigures* m = in.memory;
  const StartupFigures* s = in.startup;
  const std::string peakWhat = "Peak memory over one road (VmHWM)";
  if (!m || m->hwmKb.empty()) {
    rows.push_back(unmeasured(peakWhat, "—", m ? m->problem : ""));
  } else {
    // A missing bare figure only shows as "unknown"; the peak is judged without it.
    std::string bare = s && s->bareHwmKb > 0 ? mb(s->bareHwmKb) : std::string("unknown");
    Row peak{peakWhat,
             mb(m->hwmKb.front()),
             "SDL's offscreen GL view alone: " + bare + "; after booting: " + mb(m->bootRssKb) +
                 " resident",
             "≤ " + limitText(kPeakMb) + " MB",
             "",
             true};
    peak.met = double(m->hwmKb.front()) / 1024 <= kPeakMb ? "yes" : "no";
    rows.push_back(peak);
  }
  // The count of roads goes into the label even when the row turns out unmeasured.
  const std::string growthWhat = "Memory growth over roads 2 to " +
                                 std::to_string(m ? m->rssKb.size() : 0) + " in one process";
  const std::string goal = "flat: < " + limitText(kFlatMb) + " MB";
  // Growth needs two roads and a run without a problem. The peak row above is laxer: road 1's
  // figure is enough for it.
  if (!m || m->rssKb.size() < 2 || !m->problem.empty()) {
    rows.push_back(unmeasured(growthWhat, goal, m ? m->problem : ""));
    return;
  }
  // Resident memory from the end of the warm-up road; peaks from the first
  // road played warm (road 1 fills the caches on the way, so its own peak
  // comes before they are full), to the highest of the roads after it.
  const std::string last = std::to_string(m->rssKb.size());
  const long rss = m->rssKb.back() - m->rssKb.front();
  // Index 1 is road 2. This relies on hwmKb having an entry for each road in rssKb, whose size is
  // the one checked above.
  const long warmPeak = m->hwmKb[1];
  // Road 2 is in the range itself, so the result is never negative. Peaks of 150000, 151000,
  // 151500 and 151200 kB give 500 kB, shown as "+0.5 MB".
  const long hwm = *std::max_element(m->hwmKb.begin() + 1, m->hwmKb.end()) - warmPeak;
  Row r{growthWhat,
        signedMb(rss) + " resident (end of road 1 → " + last + "), " + signedMb(hwm) +
            " peak (road 2's → the highest of roads 2 to " + last + ")",
        "resident after the warm-up road: " + mb(m->rssKb.front()) +
            "; road 2's peak: " + mb(warmPeak),
        goal,
        "",
        true};
  // Both have to stay under the limit: 1023 kB passes, 1024 does not. Resident memory that shrank
  // counts as flat.
  bool flat = double(rss) / 1024 < kFlatMb && double(hwm) / 1024 < kFlatMb;
  r.met = flat ? "yes" : "no";
  rows.push_back(r);
}

// Frames in motion: the 95th percentile, the worst, the share over a
// frame's budget, and how many.
struct Motion {
  // over is a fraction from 0 to 1; motionText makes it a percentage.
  double p95 = 0, worst = 0, over = 0;
  size_t frames = 0;
};
// Takes a copy, so that sorting leaves the caller's samples in their order.
Motion motionOf(std::vector<double> v) {
  Motion m;
  m.frames = v.size();
  if (v.empty()) return m;
  std::sort(v.begin(), v.end());
  // The index is cut to a whole number: 50 frames give 47.5, so v[47], the 48th smallest. Under 20
  // frames this is the last element, and p95 equals the worst.
  m.p95 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
  m.worst = v.back();
  m.over = double(std::count_if(v.begin(), v.end(), [](double x) { return x >= kFrameMs; })) /
           double(v.size());
  return m;
}
std::string motionText(const Motion& m) {
  char share[32];
  // Rounded to whole percents, so 3 frames in 1000 read "0 %"; the verdict looks at the worst
  // frame instead.
  std::snprintf(share, sizeof share, "%.0f %%", m.over * 100);
  return "p95 " + ms(m.p95) + " · worst " + ms(m.worst) + " ms, " + share + " over 16.7 ms (" +
         std::to_string(m.frames) + " frames)";
}

// `everyFrame`: the goal is no frame over budget (a small frame, or a frame
// that carries one piece of work); else the 95th percentile in budget and
// no frame over two.
Row motionRow(const std::string& what, const std::vector<double>* headless,
              const std::vector<double>* window, bool everyFrame, const ReportInput& in) {
  const std::string goal = (everyFrame ? "every frame < 16.7 ms" : "p95 < 16.7 ms, worst < 33 ms") +
                           std::string("; window ≤ 1.1 × headless");
  // Headless frames are the base of the row; without them it is unmeasured even when the window
  // has samples.
  if (!headless || headless->empty()) return unmeasured(what, goal, in.problem);
  Motion h = motionOf(*headless);
  Row r{what, motionText(h), "", goal, "", true};
  std::vector<std::string> misses;
  // One judge for both runs, so headless and window meet the same limits. With p95 at 12 ms and a
  // worst of 20 ms a run passes normally, but misses under everyFrame, where the p95 test is left
  // out because the worst covers it.
  auto judge = [&](const Motion& m, const std::string& where) {
    if (!everyFrame && m.p95 >= kFrameMs) misses.push_back(where + " p95 " + ms(m.p95) + " ms");
    if (m.worst >= (everyFrame ? kFrameMs : kWorstInMotionMs))
      misses.push_back(where + " a frame of " + ms(m.worst) + " ms");
  };
  judge(h, "headless");
  const MotionSamples* wm = in.windowMotion;
  // Without window samples the row still counts as measured, so the exit status is not touched,
  // but the goal is not met.
  if (!window || window->empty()) {
    r.reference = "real window: not measured" +
                  (wm && !wm->problem.empty() ? ": " + wm->problem : std::string());
    misses.push_back("no window figure");
  } else {
    Motion w = motionOf(*window);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", h.p95 > 0 ? w.p95 / h.p95 : 0);
    r.reference = "real window, same road: " + motionText(w) + "; p95 " + ratio + " × headless";
    judge(w, "window");
    // Relative to this run's headless p95: with 10 ms there, a window at 11.5 ms is over 11 and
    // misses, even though it is within the frame budget.
    if (w.p95 > h.p95 * kWindowOverHeadless) misses.push_back("window p95 above 1.1 ×");
  }
  r.met = joinMisses(misses);
  return r;
}

void addMotion(const ReportInput& in, std::vector<Row>& rows) {
  const MotionSamples* h = in.motion;
  const MotionSamples* w = in.windowMotion;
  const bool small = in.everyFrameInBudget;
  rows.push_back(motionRow("In motion: the whole road", h ? &h->all : nullptr,
                           w ? &w->all : nullptr, small, in));
  for (const std::string& kind : motionKinds()) {
    // Null stands for no samples at all as well as for a kind that never occurred. The pointer
    // leads into the map, so nothing is copied.
    auto of = [&kind](const MotionSamples* m) -> const std::vector<double>* {
      if (!m) return nullptr;
      auto it = m->byKind.find(kind);
      return it == m->byKind.end() ? nullptr : &it->second;
    };
    // A kind seen in neither run gets no row; one seen only in the window gets an unmeasured row.
    if (!of(h) && !of(w)) continue;
    rows.push_back(motionRow("In motion: " + kind, of(h), of(w), small, in));
  }
  // These frames are held to the strict goal at any frame size, hence true and not small.
  rows.push_back(motionRow("The frames a screen change begins in (its build, the fade's first)",
                           h ? &h->screenChanges : nullptr, w ? &w->screenChanges : nullptr, true,
                           in));
}

// Takes every code point as one column wide, which holds for the signs used here: "≤ 8" is five
// bytes but counts 3.
size_t displayWidth(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // count code points, not bytes
  return n;
}

}  // namespace

std::string ms(double value) {
  char buf[32];
  // The choice is made before rounding, so 9.999 comes out as "10.00". Below 1 the three decimals
  // are fixed: 0.0123 gives "0.012".
  const char* format = value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : value >= 1 ? "%.2f" : "%.3f";
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The rows own their strings, so they can be printed after the driver and the SDL2 reference are
// closed, as main does.
std::vector<Row> buildRows(const ReportInput& in) {
  std::vector<Row> rows;
  for (const std::string& screen : roadScreens()) rows.push_back(frameRow(screen, in));
  addMotion(in, rows);
  addHitches(in, rows);
  rows.push_back(startupRow(in.startup));
  addMemory(in, rows);
  return rows;
}

void printTable(const std::string& title, const std::vector<Row>& rows) {
  std::printf("%s\n\n", title.c_str());
  std::vector<std::vector<std::string>> cells = {
      {"Measurement", "Plattery: median · worst", "Reference, same run", "Goal", "Met"}};
  for (const Row& r : rows) cells.push_back({r.what, r.figure, r.reference, r.goal, r.met});
  std::vector<size_t> width(5, 0);
  for (const auto& line : cells)
    for (size_t c = 0; c < 5; ++c) width[c] = std::max(width[c], displayWidth(line[c]));
  for (size_t l = 0; l < cells.size(); ++l) {
    std::string out = "|";
    for (size_t c = 0; c < 5; ++c)
      out += " " + cells[l][c] + std::string(width[c] - displayWidth(cells[l][c]), ' ') + " |";
    std::printf("%s\n", out.c_str());
    if (l == 0) {
      std::string rule = "|";
      // The 2 is for the blank on either side of a cell.
      for (size_t c = 0; c < 5; ++c) rule += std::string(width[c] + 2, '-') + "|";
      std::printf("%s\n", rule.c_str());
    }
  }
  std::fflush(stdout);
}

}  // namespace perf
