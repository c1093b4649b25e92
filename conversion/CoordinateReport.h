#pragma once

#include <string>
#include <vector>

#include "conversion/CoordinateCheck.h"

namespace merrowin {

// One problem in the command line's words: `latitude "95.2" is out of range -90..90`.
std::string ProblemText(const CoordinateProblem& problem);

// One problem in the window's words, "纬度 95.2 超出 -90～90"; also the grid cell's tooltip.
std::string ProblemTextChinese(const CoordinateProblem& problem);

// `row 12 (北京): ` and the record's problems, joined by "; ".
std::string RecordProblemLine(const RecordProblem& record);

// "第 12 行（北京）：" and the record's problems, joined by "；".
std::string RecordProblemLineChinese(const RecordProblem& record);

// The command line's report: one line each for the first 20 records, then "... and N more";
// every line ends with a line break. Empty without problems.
std::string CliProblemReport(const std::vector<RecordProblem>& records);

// The window's warning: "以下 N 条记录的坐标有问题，已按原样写入：", the first 10 lines, then
// "……另有 N 条", one per line.
std::string WindowProblemReport(const std::vector<RecordProblem>& records);

}  // namespace merrowin
