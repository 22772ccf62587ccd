#pragma once

#include <ostream>

#include "CheckReport.h"
#include "engine/data/Json.h"

namespace levelcheck {

/// The report as a table for people or as JSON for tools.
class ReportPrinter {
  public:
    static void PrintTable(const CheckReport& report, std::ostream& out);
    static engine::Json ToJson(const CheckReport& report);
    /// ToJson as indented text; bytes that are not UTF-8 (messages quote file contents) print as U+FFFD.
    static std::string JsonText(const CheckReport& report);

  private:
    static void PrintProblems(const std::vector<Problem>& problems, std::ostream& out);
    static std::string Result(const FileReport& file);
};

}  // namespace levelcheck
