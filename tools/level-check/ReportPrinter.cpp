/*
 * Renders a finished CheckReport as a text table or as JSON without changing it. Both forms take
 * their severity words from SeverityName and their totals from CheckReport::Count, so they agree
 * with each other. In the table each file's problems follow its row, and the faults of the whole
 * set come after the last file.
 */
#include "ReportPrinter.h"

#include <algorithm>
#include <iomanip>

namespace levelcheck {

namespace {

// These words also go into the JSON, so changing them affects the tools that read it.
const char* SeverityName(Problem::Severity severity) {
    return severity == Problem::Severity::Error ? "error" : "warning";
}

// Two ids become "5/3"; a file without ids shows "-".
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) {
        text += (text.empty() ? "" : "/") + id;
    }
    return text.empty() ? "-" : text;
}

int CountOf(const std::vector<Problem>& problems, Problem::Severity severity) {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                          [severity](const Problem& p) { return p.severity == severity; }));
}

// Zero takes the plural, as in "0 errors". Only words that form it with a plain s fit.
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

// Names only the severities that occur, for example "2 errors, 1 warning" or just "1 warning".
std::string ReportPrinter::Result(const FileReport& file) {
    int errors = CountOf(file.problems, Problem::Severity::Error);
    int warnings = CountOf(file.problems, Problem::Severity::Warning);
    if (errors == 0 && warnings == 0) {
        return "ok";
    }
    std::string text;
    if (errors > 0) {
        text = Plural(errors, "error");
    }
    if (warnings > 0) {
        text += (text.empty() ? "" : ", ") + Plural(warnings, "warning");
    }
    return text;
}

void ReportPrinter::PrintProblems(const std::vector<Problem>& problems, std::ostream& out) {
    for (const auto& p : problems) {
        out << "    " << SeverityName(p.severity) << ": " << p.message << "\n";
    }
}

void ReportPrinter::PrintTable(const CheckReport& report, std::ostream& out) {
    // Starts at the length of the heading "FILE", and must be settled before the first row so that
    // all rows line up.
    size_t fileWidth = 4;
    for (const auto& f : report.files) {
        fileWidth = std::max(fileWidth, f.file.size());
    }
    auto row = [&](const std::string& file, const std::string& id, const std::string& grids,
                   const std::string& good, const std::string& bad, const std::string& empty,
                   const std::string& result) {
        // setw holds for one field only, while left and right stay in force, so each row sets the
        // alignment anew. A width is a minimum: a long id pushes the row wider and is not cut.
        out << std::left << std::setw(static_cast<int>(fileWidth) + 2) << file << std::setw(8) << id
            << std::right << std::setw(5) << grids << std::setw(6) << good << std::setw(5) << bad
            << std::setw(7) << empty << "  " << result << "\n";
    };
    row("FILE", "ID", "GRIDS", "GOOD", "BAD", "EMPTY", "RESULT");
    for (const auto& f : report.files) {
        if (f.loaded) {
            row(f.file, JoinIds(f.ids), std::to_string(f.grids), std::to_string(f.good),
                std::to_string(f.bad), std::to_string(f.empty), Result(f));
        } else {
            // Nothing was counted in such a file, so dashes stand in place of misleading zeros.
            row(f.file, "-", "-", "-", "-", "-", Result(f));
        }
        PrintProblems(f.problems, out);
    }
    if (!report.catalogue.empty()) {
        out << "the set as a whole:\n";
        PrintProblems(report.catalogue, out);
    }
    out << Plural(static_cast<int>(report.files.size()), "file") << ": "
        << Plural(report.Count(Problem::Severity::Error), "error") << ", "
        << Plural(report.Count(Problem::Severity::Warning), "warning") << "\n";
}

engine::Json ReportPrinter::ToJson(const CheckReport& report) {
    auto problems = [](const std::vector<Problem>& list) {
        engine::Json array = engine::Json::array();
        for (const auto& p : list) {
            array.push_back({{"severity", SeverityName(p.severity)}, {"message", p.message}});
        }
        return array;
    };
    engine::Json files = engine::Json::array();
    for (const auto& f : report.files) {
        // A file that did not load has the same keys with zero counts; "loaded" tells these apart
        // from real zeros.
        engine::Json entry = {
            {"file", f.file}, {"loaded", f.loaded}, {"ids", f.ids},     {"grids", f.grids},
            {"good", f.good}, {"bad", f.bad},       {"empty", f.empty}, {"problems", problems(f.problems)}};
        files.push_back(std::move(entry));
    }
    // "clean" follows the errors alone, so it can be true while "warnings" is above 0.
    return {{"files", std::move(files)},
            {"catalogue", problems(report.catalogue)},
            {"errors", report.Count(Problem::Severity::Error)},
            {"warnings", report.Count(Problem::Severity::Warning)},
            {"clean", report.Clean()}};
}

std::string ReportPrinter::JsonText(const CheckReport& report) {
    // By default dump throws on invalid UTF-8, which would lose the whole report. The false leaves
    // valid non-ASCII text unescaped.
    return ToJson(report).dump(2, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace levelcheck
