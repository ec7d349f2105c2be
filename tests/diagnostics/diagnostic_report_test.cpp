#include "diagnostics/diagnostic_report.h"
#include "diagnostics/json_escape.h"
#include "diagnostics/machine_id.h"
#include "home/scratch_user_folder.h"
#include "json_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace vantor::diagnostics {
namespace {

class DiagnosticReportFiles : public test::ScratchUserFolder {
protected:
    std::filesystem::path feedbackFolder() const { return makerFolder() / "Feedback"; }
    std::filesystem::path shieldLog() const {
        return makerFolder() / "CrashReports" / "host_shield_log.txt";
    }

    DiagnosticReport run(std::string_view snapshot = "{\"p0\":0.5}",
                         const FramePixels* frame = nullptr) {
        return writeDiagnosticReport(FeedbackReporter{}, frame, snapshot);
    }

    test::JsonValue parsedReport(const DiagnosticReport& report) {
        const std::string text = readFile(report.reportPath);
        auto parsed = test::parseJson(text);
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(test::JsonValue{});
    }
};

TEST_F(DiagnosticReportFiles, ReportIsValidJsonWithItsMembersInOrder) {
    const DiagnosticReport report = run();
    EXPECT_EQ(report.reportPath,
              (feedbackFolder() / "reports" / (report.reportId + ".json")).string());
    const std::string text = readFile(report.reportPath);
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const test::JsonValue json = parsedReport(report);
    EXPECT_EQ(json.memberNames(),
              (std::vector<std::string>{"id", "timestamp", "plugin", "version", "category", "host",
                                        "message", "screenshot", "host_shield_log", "state"}));
    EXPECT_EQ(json.member("id")->text, report.reportId);
    EXPECT_EQ(json.member("plugin")->text, "VantorDrive");
    EXPECT_EQ(json.member("version")->text, "1.2.0");
    EXPECT_EQ(json.member("category")->text, "BUG REPORT");
    EXPECT_EQ(json.member("host")->text, "VST2 Host");
    EXPECT_EQ(json.member("message")->text,
              "Diagnostics snapshot captured from in-plugin FEEDBACK button");
    EXPECT_EQ(json.member("state")->member("p0")->number, 0.5);
    // The id is the product name and a local time stamp, the timestamp the same time for people.
    const std::string stamp = report.reportId.substr(std::string("VantorDrive_").size());
    ASSERT_EQ(stamp.size(), 15u);
    const std::string& timestamp = json.member("timestamp")->text;
    EXPECT_EQ(timestamp.substr(0, 4) + timestamp.substr(5, 2) + timestamp.substr(8, 2) + "_" +
                  timestamp.substr(11, 2) + timestamp.substr(14, 2) + timestamp.substr(17, 2),
              stamp);
}

TEST_F(DiagnosticReportFiles, FaultLogWithAwkwardBytesStaysValidJson) {
    const std::string log =
        "FAULT \"0xC0000005\"\tat C:\\plug\\in\r\nnext\x01 caf\xc3\xa9 \x7f end";
    writeFile(shieldLog(), log);
    const DiagnosticReport report = run();
    const test::JsonValue json = parsedReport(report);
    EXPECT_EQ(json.member("host_shield_log")->text,
              "FAULT \"0xC0000005\"  at C:\\plug\\in\nnext caf  end");
    EXPECT_EQ(report.ping.shieldText, jsonEscape(log));
}

TEST_F(DiagnosticReportFiles, WithoutAFaultLogEverythingSaysZeroFaults) {
    const DiagnosticReport report = run();
    EXPECT_EQ(parsedReport(report).member("host_shield_log")->text, "None (Zero Faults)");
    EXPECT_NE(report.clipboardText.find("- **Host Shield Log**: `None (Zero Faults)`\n"),
              std::string::npos);
    writeFile(shieldLog(), "");
    EXPECT_EQ(parsedReport(run()).member("host_shield_log")->text, "None (Zero Faults)");
}

TEST_F(DiagnosticReportFiles, LongFaultLogGivesItsTailEscapedAndRawExcerpt) {
    std::string log;
    while (log.size() < 5000) {
        log += "line \"" + std::to_string(log.size()) + "\" \\ end\n";
    }
    log.resize(5000);
    writeFile(shieldLog(), log);
    const DiagnosticReport report = run();
    EXPECT_EQ(parsedReport(report).member("host_shield_log")->text, log.substr(3800));
    EXPECT_NE(report.clipboardText.find("- **Host Shield Log**: `" + log.substr(4760) + "`\n"),
              std::string::npos);
}

TEST_F(DiagnosticReportFiles, EmptySnapshotWritesAnEmptyStateObject) {
    const DiagnosticReport report = run("");
    const std::string text = readFile(report.reportPath);
    EXPECT_NE(text.find("\n  \"state\": {}\n}\n"), std::string::npos);
    EXPECT_EQ(parsedReport(report).member("state")->kind, test::JsonValue::Kind::Object);
}

TEST_F(DiagnosticReportFiles, LongSnapshotStandsWholeInTheReportAndCutInTheSummary) {
    const std::string snapshot = "{\"pad\":\"" + std::string(1990, 's') + "\"}";
    const DiagnosticReport report = run(snapshot);
    EXPECT_NE(readFile(report.reportPath).find("  \"state\": " + snapshot + "\n"),
              std::string::npos);
    EXPECT_NE(report.clipboardText.find("```json\n" + snapshot.substr(0, 1400) +
                                        "\n... [Full JSON saved in " + report.reportId +
                                        ".json]\n```\n"),
              std::string::npos);
    EXPECT_NE(report.clipboardText.find("- **Local Report File**: `~/.config/VantorAudio/Feedback/"
                                        "reports/" +
                                        report.reportId + ".json`\n"),
              std::string::npos);
}

TEST_F(DiagnosticReportFiles, SummaryForPublicTrackersNeverNamesTheHomeFolder) {
    writeFile(shieldLog(), "fault\n");
    const DiagnosticReport report = run();
    EXPECT_EQ(report.clipboardText.find(home().string()), std::string::npos)
        << report.clipboardText;
    EXPECT_NE(report.clipboardText.find("`~/.config/VantorAudio/Feedback/reports/"),
              std::string::npos);
}

mode_t accessOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(DiagnosticReportFiles, ReportFilesAreTheUsersAloneInFoldersMadeForThem) {
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
    const FramePixels frame{pixels.data(), 16, 16, 16 * 4};
    const DiagnosticReport report = run("{}", &frame);
    ASSERT_TRUE(report.screenshotWritten);
    for (const auto& folder : {makerFolder(), feedbackFolder(), feedbackFolder() / "reports",
                               feedbackFolder() / "screenshots"}) {
        EXPECT_EQ(accessOf(folder), 0700u) << folder;
    }
    for (const auto& file :
         {std::filesystem::path(report.reportPath),
          feedbackFolder() / "screenshots" / (report.reportId + ".bmp"),
          feedbackFolder() / "FEEDBACK_LOG.md", makerFolder() / "feedback_cooldown.dat"}) {
        EXPECT_EQ(accessOf(file), 0600u) << file;
    }
}

TEST_F(DiagnosticReportFiles, FoldersTheUserMadeKeepTheirAccess) {
    std::filesystem::create_directories(feedbackFolder());
    ::chmod(makerFolder().c_str(), 0755);
    ::chmod(feedbackFolder().c_str(), 0750);
    writeFile(feedbackFolder() / "FEEDBACK_LOG.md", "");
    ::chmod((feedbackFolder() / "FEEDBACK_LOG.md").c_str(), 0644);
    run();
    EXPECT_EQ(accessOf(makerFolder()), 0755u);
    EXPECT_EQ(accessOf(feedbackFolder()), 0750u);
    EXPECT_EQ(accessOf(feedbackFolder() / "FEEDBACK_LOG.md"), 0644u);
    EXPECT_EQ(accessOf(feedbackFolder() / "reports"), 0700u);
}

TEST_F(DiagnosticReportFiles, NoFrameMeansNoneInReportRowAndNoScreenshotFile) {
    const DiagnosticReport report = run();
    EXPECT_FALSE(report.screenshotWritten);
    EXPECT_EQ(parsedReport(report).member("screenshot")->text, "None");
    const std::string row = readFile(feedbackFolder() / "FEEDBACK_LOG.md");
    EXPECT_NE(row.find("| Diagnostics snapshot captured | None | [View JSON](reports/" +
                       report.reportId + ".json) |\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(feedbackFolder() / "screenshots"));
}

TEST_F(DiagnosticReportFiles, FrameBecomesTheLinkedScreenshot) {
    std::vector<uint8_t> pixels(1200 * 740 * 4, 0xFF);
    const FramePixels frame{pixels.data(), 1200, 740, 1200 * 4};
    const DiagnosticReport report = run("{}", &frame);
    ASSERT_TRUE(report.screenshotWritten);
    const std::string link = "screenshots/" + report.reportId + ".bmp";
    EXPECT_EQ(parsedReport(report).member("screenshot")->text, link);
    EXPECT_EQ(std::filesystem::file_size(feedbackFolder() / link), 2664054u);
    EXPECT_NE(readFile(feedbackFolder() / "FEEDBACK_LOG.md").find("[" + link + "](" + link + ")"),
              std::string::npos);
}

TEST_F(DiagnosticReportFiles, EveryPressAddsOneLogRowAndNoHeader) {
    run();
    run();
    const std::string log = readFile(feedbackFolder() / "FEEDBACK_LOG.md");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
    EXPECT_EQ(log.rfind("| ", 0), 0u);
}

TEST_F(DiagnosticReportFiles, UserMessageShowsTheReportPathUnderTheHomeFolder) {
    const DiagnosticReport report = run();
    EXPECT_FALSE(report.developerMode);
    EXPECT_EQ(report.reportsFolder, (feedbackFolder() / "reports").string());
    EXPECT_NE(report.messageText.find("• Saved to:  ~/.config/VantorAudio/Feedback/reports/" +
                                      report.reportId + ".json\n\n"),
              std::string::npos);
    EXPECT_TRUE(report.dashboardCommand.empty());
}

TEST_F(DiagnosticReportFiles, PingCarriesTheReportAndTheSameMachineIdEveryTime) {
    writeFile(shieldLog(), "one \"fault\"\n");
    const DiagnosticReport first = run();
    const DiagnosticReport second = run();
    EXPECT_EQ(first.ping.pluginName, "VantorDrive");
    EXPECT_EQ(first.ping.version, "1.2.0");
    EXPECT_EQ(first.ping.host, "VST2 Host");
    EXPECT_EQ(first.ping.reportId, first.reportId);
    EXPECT_EQ(first.ping.shieldText, "one \\\"fault\\\"\\n");
    EXPECT_EQ(first.ping.machineId, computeMachineId());
    EXPECT_EQ(second.ping.machineId, first.ping.machineId);
    // The first press takes the cooldown, the second finds it running.
    EXPECT_TRUE(first.ping.allowed);
    EXPECT_FALSE(second.ping.allowed);
    EXPECT_NE(second.messageText.find("Remote Telemetry Cooldown: Active"), std::string::npos);
}

TEST_F(DiagnosticReportFiles, WithoutRelayTheCooldownIsStillConsumed) {
    const DiagnosticReport report = run();
    EXPECT_TRUE(report.ping.relay.empty());
    EXPECT_TRUE(report.ping.allowed);
    EXPECT_TRUE(std::filesystem::exists(makerFolder() / "feedback_cooldown.dat"));
    EXPECT_NE(report.messageText.find("• Diagnostics saved locally & ready to paste anywhere"),
              std::string::npos);
}

TEST_F(DiagnosticReportFiles, ConfiguredRelayIsNamedInTheMessage) {
    writeFile(makerFolder() / "settings.ini", "[Feedback]\nRelayUrl=http://127.0.0.1:9\n");
    const DiagnosticReport report = run();
    EXPECT_EQ(report.ping.relay, "http://127.0.0.1:9");
    EXPECT_NE(report.messageText.find("✓ Diagnostic ping sent privately"), std::string::npos);
}

TEST_F(DiagnosticReportFiles, CooldownThatCannotBeStoredSendsNothingAndSaysSo) {
    writeFile(makerFolder() / "settings.ini", "[Feedback]\nRelayUrl=http://127.0.0.1:9\n");
    // A folder where the cooldown file belongs: the time of a ping can never be kept.
    std::filesystem::create_directories(makerFolder() / "feedback_cooldown.dat");
    for (int press = 0; press < 2; ++press) {
        const DiagnosticReport report = run();
        EXPECT_FALSE(report.ping.allowed) << "press " << press;
        EXPECT_EQ(report.messageText.find("ping sent"), std::string::npos) << report.messageText;
        EXPECT_EQ(report.messageText.find("Cooldown: Active"), std::string::npos);
        EXPECT_NE(report.messageText.find("• Diagnostics saved locally"), std::string::npos);
    }
}

TEST_F(DiagnosticReportFiles, DeveloperWorkspaceTakesTheReportsAndOffersTheDashboard) {
    const auto workspace = makerFolder() / "DevWorkspace";
    writeFile(workspace / "dashboard", "#!/bin/sh\n");
    std::filesystem::permissions(workspace / "dashboard", std::filesystem::perms::owner_all);
    const DiagnosticReport report = run();
    EXPECT_TRUE(report.developerMode);
    EXPECT_TRUE(report.ping.developerMode);
    EXPECT_EQ(report.reportPath,
              (workspace / "feedback_inbox" / "reports" / (report.reportId + ".json")).string());
    EXPECT_TRUE(std::filesystem::exists(workspace / "feedback_inbox" / "FEEDBACK_LOG.md"));
    EXPECT_FALSE(std::filesystem::exists(feedbackFolder()));
    EXPECT_EQ(report.dashboardCommand, (workspace / "dashboard").string());
    EXPECT_NE(report.messageText.find("• Saved to:  feedback_inbox/reports/" + report.reportId),
              std::string::npos);
}

TEST_F(DiagnosticReportFiles, DeveloperWorkspaceWithoutRunnableDashboardStartsNothing) {
    writeFile(makerFolder() / "DevWorkspace" / "dashboard", "not executable");
    std::filesystem::permissions(makerFolder() / "DevWorkspace" / "dashboard",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write);
    const DiagnosticReport report = run();
    EXPECT_TRUE(report.developerMode);
    EXPECT_TRUE(report.dashboardCommand.empty());
}

TEST_F(DiagnosticReportFiles, UnwritableFeedbackFolderStillGivesAllTexts) {
    writeFile(feedbackFolder(), "a file where the folder should be");
    const DiagnosticReport report = run();
    EXPECT_FALSE(std::filesystem::exists(report.reportPath));
    EXPECT_NE(report.messageText.find(report.reportId + ".json"), std::string::npos);
    EXPECT_NE(report.clipboardText.find(report.reportId), std::string::npos);
}

TEST_F(DiagnosticReportFiles, WithoutAPerUserFolderNothingIsWrittenAnywhere) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    const auto before = std::filesystem::current_path();
    const DiagnosticReport report = run();
    EXPECT_TRUE(report.reportPath.empty());
    EXPECT_FALSE(std::filesystem::exists(before / "Feedback"));
    EXPECT_FALSE(std::filesystem::exists(before / "reports"));
    EXPECT_NE(report.clipboardText.find("- **Host Shield Log**: `None`"), std::string::npos);
    EXPECT_TRUE(report.ping.allowed);
}

} // namespace
} // namespace vantor::diagnostics
