/*
 * Runs the level checker over the shipped levels, a folder of faulty fixtures and small files
 * written on the spot, then looks for message fragments in the report. Collect turns paths into
 * inputs and tells whether they make up a whole folder; Run turns those inputs into problems for
 * each file and problems of the catalogue as a whole. The report is also printed as a table and as
 * JSON to check both forms.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LevelCheck.h"
#include "ReportPrinter.h"
#include "support/Harness.h"

namespace {

using levelcheck::CheckReport;
using levelcheck::FileReport;
using levelcheck::LevelCheck;
using levelcheck::Problem;

CheckReport CheckFolder(const std::filesystem::path& folder) {
    bool whole = false;
    // Collect sets whole through its parameter, so it has to finish before Run is given the value.
    auto inputs = LevelCheck::Collect({folder.string()}, whole);
    EXPECT_TRUE(whole);
    return LevelCheck::Run(inputs, whole);
}

std::string Describe(const FileReport& file) {
    std::string text;
    for (const auto& p : file.problems) {
        text += "\n  " + p.message;
    }
    return text;
}

// Severity and text must match on the same problem: an expected error that is reported as a
// warning does not count.
bool Has(const FileReport& file, Problem::Severity severity, const std::string& fragment) {
    for (const auto& p : file.problems) {
        if (p.severity == severity && p.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LevelCheckTest, ShippedLevelsAreClean) {
    auto report = CheckFolder(test::SourceDir() / "resources" / "Level");
    // Without a fixed count an empty report would pass the loop below. Adding or removing a
    // shipped level means changing this number.
    ASSERT_EQ(report.files.size(), 30u);
    for (const auto& file : report.files) {
        EXPECT_TRUE(file.problems.empty()) << file.file << Describe(file);
        EXPECT_GT(file.good, 0) << file.file;
    }
    // Index 9 is the tenth file. Sorting the names as plain text would put Level10.json right
    // after Level1.json, at index 1.
    EXPECT_EQ(report.files[9].file, "Level10.json") << "natural order, as the game lists them";
    EXPECT_TRUE(report.catalogue.empty());
    EXPECT_TRUE(report.Clean());
}

TEST(LevelCheckTest, EveryFaultOfTheBadFixturesIsNamedInItsFile) {
    auto report = CheckFolder(test::SourceDir() / "tests" / "tools" / "fixtures" / "level-check");
    // Asserted, not just expected, because the cases below index files directly with values up to
    // 5.
    ASSERT_EQ(report.files.size(), 6u);
    using S = Problem::Severity;
    struct Case {
        size_t file;
        const char* fragment;
    };
    // The number is an index into report.files, so 1 is the second file. Some files appear twice,
    // which checks that one problem does not hide the next.
    const Case errors[] = {
        {1, "not valid JSON (line 4, column 3"},
        {2, "id \"003\" is not a positive decimal number"},
        {2, "unknown key \"gridPos\", ignored by the game (did you mean \"girdPos\"?)"},
        {3, "id \"1\" is also used by Level1.json"},
        {4, "no good cube (code 1)"},
        {4, "1 piece(s) start outside the eater's reach"},
        {5, "GridData[0]: \"gridIndex\" holds 3 codes for 4 cells"},
        {5, "GridData[1]: \"moveDuration\" has 1 entries for 2 path steps"},
    };
    for (const auto& c : errors) {
        EXPECT_TRUE(Has(report.files[c.file], S::Error, c.fragment))
            << report.files[c.file].file << " lacks: " << c.fragment << Describe(report.files[c.file]);
    }
    EXPECT_TRUE(report.files[0].problems.empty()) << Describe(report.files[0]);
    EXPECT_FALSE(report.files[1].loaded);
    FileReport five = report.files[4];
    EXPECT_EQ(five.ids, std::vector<std::string>{"5"});
    EXPECT_EQ(five.bad, 1);
    EXPECT_EQ(five.empty, 1);

    std::vector<std::string> catalogue;
    for (const auto& p : report.catalogue) {
        catalogue.push_back(p.message);
    }
    // The range of ids follows the number of files that load: six files less the one that is not
    // valid JSON make five.
    ASSERT_EQ(catalogue.size(), 3u) << "five files load, so ids 1 to 5 are asked for; 2, 3 and 4 are missing";
    EXPECT_NE(catalogue[0].find("no level has the id \"2\""), std::string::npos) << catalogue[0];
    EXPECT_FALSE(report.Clean());
}

TEST(LevelCheckTest, MotionThatLeavesTheBoardIsAWarning) {
    test::TempDir dir;
    auto file = dir.path() / "Level1.json";
    // Path steps are offsets that add up. The first grid's 8 and -8 cancel, so it returns to its
    // start; the second grid's (0, 1) and (1, 0) shift it by (1, 1) in each cycle, so it drifts.
    std::ofstream(file) << R"({"GridData":[{"levelId":"1","width":5,"height":1,"gridIndex":[1,1,1,1,1],
        "animType":1,"angle":90,"rotateDuration":1,"girdPos":{"x":0,"y":-13,"z":0},
        "movePath":[{"x":8},{"x":-8}],"moveDuration":[1,1]},
        {"levelId":"1","width":1,"height":1,"gridIndex":[1],"animType":1,"isAlone":true,
        "movePath":[{"y":1},{"x":1}],"moveDuration":[1,1]}]})";
    bool whole = false;
    auto report = LevelCheck::Run(LevelCheck::Collect({file.string()}, whole), whole);
    EXPECT_FALSE(whole);
    ASSERT_EQ(report.files.size(), 1u);
    const auto& f = report.files[0];
    using S = Problem::Severity;
    EXPECT_TRUE(Has(f, S::Warning, "GridData[0]: while it moves, a piece reaches")) << Describe(f);
    EXPECT_TRUE(Has(f, S::Warning, "GridData[0]: while it moves, a piece comes within 2 units"))
        << Describe(f);
    EXPECT_TRUE(Has(f, S::Warning, "GridData[1]: each cycle of the path moves the grid by")) << Describe(f);
    EXPECT_TRUE(report.Clean()) << "warnings alone leave the file clean";
}

TEST(LevelCheckTest, ARepeatedGridDataKeyIsAnError) {
    test::TempDir dir;
    auto file = dir.path() / "Level1.json";
    // A parsed JSON object normally keeps one value for a key, so without this error one of the
    // two grid lists could vanish unnoticed.
    std::ofstream(file) << R"({"GridData":[{"levelId":"1","width":1,"height":1,"gridIndex":[1]}],
        "GridData":[{"levelId":"1","width":1,"height":1,"gridIndex":[1]}]})";
    bool whole = false;
    auto report = LevelCheck::Run(LevelCheck::Collect({file.string()}, whole), whole);
    ASSERT_EQ(report.files.size(), 1u);
    EXPECT_TRUE(Has(report.files[0], Problem::Severity::Error, "the key \"GridData\" is given 2 times"))
        << Describe(report.files[0]);
}

TEST(LevelCheckTest, TheReportReadsAsATableAndAsJson) {
    auto report = CheckFolder(test::SourceDir() / "tests" / "tools" / "fixtures" / "level-check");
    std::ostringstream table;
    levelcheck::ReportPrinter::PrintTable(report, table);
    EXPECT_NE(table.str().find("FILE"), std::string::npos);
    EXPECT_NE(table.str().find("Level5.json  5"), std::string::npos) << table.str();
    // The leading spaces are part of the match, so the indent of problem lines is checked too.
    EXPECT_NE(table.str().find("    error: id \"1\" is also used by Level1.json"), std::string::npos);
    EXPECT_NE(table.str().find("6 files: "), std::string::npos);

    auto json = levelcheck::ReportPrinter::ToJson(report);
    EXPECT_FALSE(json["clean"].get<bool>());
    // Compared with the report's own count, so another fault in the fixtures does not break this
    // line.
    EXPECT_EQ(json["errors"].get<int>(), report.Count(Problem::Severity::Error));
    ASSERT_EQ(json["files"].size(), 6u);
    EXPECT_EQ(json["files"][0]["file"], "Level1.json");
    EXPECT_EQ(json["files"][0]["good"], 2);
    EXPECT_EQ(json["files"][0]["bad"], 1);
    EXPECT_EQ(json["files"][1]["loaded"], false);
    EXPECT_EQ(json["files"][1]["problems"][0]["severity"], "error");
}

// Messages quote file bytes: a broken one, or one cut inside a character, still prints as valid JSON.
TEST(LevelCheckTest, TheJsonReportHoldsBrokenTextAsReplacementCharacters) {
    test::TempDir folder;
    // The byte FF never occurs in UTF-8, so this file cannot load as JSON.
    std::ofstream(folder.path() / "Level1.json", std::ios::binary) << "{\"GridData\":[\xff]}";
    auto report = CheckFolder(folder.path());
    // The first three bytes are one whole character; the last two begin another three-byte
    // character and stop short.
    report.catalogue.push_back({Problem::Severity::Warning, std::string("\xe5\x90\x8d\xe5\xad")});

    std::string text = levelcheck::ReportPrinter::JsonText(report);
    auto json = engine::Json::parse(text);
    ASSERT_EQ(json["files"].size(), 1u);
    EXPECT_FALSE(json["files"][0]["loaded"].get<bool>());
    // The whole character survives, and the two leftover bytes together become a single U+FFFD,
    // which is EF BF BD in UTF-8.
    EXPECT_EQ(json["catalogue"][0]["message"], "名\xef\xbf\xbd");
}

}  // namespace
