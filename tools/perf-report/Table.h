// The report's one table: a row per figure, each beside its reference from
// the same run and its goal. A row that could not be measured says why.
#pragma once
#include <string>
#include <vector>

#include "Children.h"
#include "Measurements.h"
#include "Motion.h"

namespace perf {

struct Row {
  std::string what, figure, reference, goal, met;
  bool measured = false;
};

struct ReportInput {
  const Measurements* roads = nullptr;  // the measured roads
  int roadsPlayed = 0;
  const StartupFigures* startup = nullptr;
  const MemoryFigures* memory = nullptr;
  std::string problem;  // what stopped the measured roads, if anything
  // Every frame of the measured roads headless, and of one in a real window.
  const MotionSamples* motion = nullptr;
  const MotionSamples* windowMotion = nullptr;
  bool everyFrameInBudget = false;  // the goal of a small frame: no frame over
};

std::vector<Row> buildRows(const ReportInput& in);
// A title line, then a Markdown table, on standard output.
void printTable(const std::string& title, const std::vector<Row>& rows);

// "12.3": milliseconds with three significant digits.
std::string ms(double value);

}  // namespace perf
