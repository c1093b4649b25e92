#pragma once

#include <string>
#include <vector>

#include "conversion/CoordinateCheck.h"
#include "conversion/PlaceDatum.h"

namespace merrowin::ui {

// One problem in the window's words, "纬度 95.2 超出 -90～90"; also the grid cell's tooltip.
std::string ProblemTextChinese(const CoordinateProblem& problem);

// "第 12 行（北京）：" and the record's problems, joined by "；".
std::string RecordProblemLineChinese(const RecordProblem& record);

// The window's warning: "以下 N 条记录的坐标有问题，已按原样写入：" (or "没有写入：" when they
// were `skipped`), the first 10 lines, then "……另有 N 条", one per line.
std::string WindowProblemReport(const std::vector<RecordProblem>& records, bool skipped = false);

// What a conversion from `datum` moved, in the window's words:
// "已将 2,015 个点从 GCJ-02 转换为 WGS-84，最大偏移 642 米".
std::string WindowDatumReport(Datum datum, const DatumShifts& shifts);

}  // namespace merrowin::ui
