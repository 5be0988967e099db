/*
 * Pins down the rules that decide what the setup helper's arguments mean, what input the launcher
 * takes, when the camera label changes and which desktop shell is chosen. Each test runs a table
 * of cases through one function and prints the row's input or name on failure, so the failing row
 * can be found. The functions work on plain values, so the tables stand in for registry, process
 * list and version file.
 */
#include "logic/camera_label_rules.h"
#include "logic/desktop_shell_choice.h"
#include "logic/launcher_rules.h"
#include "logic/setup_command_line.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zolte::setup;

// A nullopt command marks a usage error. data and the two legacy words accept extra arguments,
// while mf-camera-supported refuses them. The rows with other case, a trailing blank, the
// shortened word and the empty word show that a word has to match exactly.
TEST(SetupArguments, DispatchFollowsTheCommandTable) {
    struct Case {
        std::vector<std::wstring> args; // after the program name
        std::optional<SetupCommand> command;
        std::wstring path;
        std::wstring listPath;
    };
    using C = SetupCommand;
    // An empty list argument after verify gives the same request as no list argument, since
    // listPath is empty either way.
    const Case cases[] = {
        {{}, std::nullopt, {}, {}},
        {{L"mf-camera-supported"}, C::MfCameraSupported, {}, {}},
        {{L"mf-camera-supported", L"x"}, std::nullopt, {}, {}},
        {{L"data"}, C::Data, {}, {}},
        {{L"data", L"x", L"y"}, C::Data, {}, {}},
        {{L"legacy-labels", L"x"}, C::LegacyLabels, {}, {}},
        {{L"legacy-restore", L"x"}, C::LegacyRestore, {}, {}},
        {{L"verify", L"C:\\I"}, C::Verify, L"C:\\I", {}},
        {{L"verify", L"C:\\I", L""}, C::Verify, L"C:\\I", {}},
        {{L"verify", L"C:\\I", L"D:\\l.sha256"}, C::Verify, L"C:\\I", L"D:\\l.sha256"},
        {{L"verify", L"C:\\I", L"l", L"x"}, std::nullopt, {}, {}},
        {{L"verify"}, std::nullopt, {}, {}},
        {{L"clean", L"C:\\I"}, C::Clean, L"C:\\I", {}},
        {{L"clean", L"C:\\I", L"l"}, C::Clean, L"C:\\I", L"l"},
        {{L"safe-path", L"C:\\x"}, C::SafePath, L"C:\\x", {}},
        {{L"safe-path"}, std::nullopt, {}, {}},
        {{L"safe-path", L"a", L"b"}, std::nullopt, {}, {}},
        {{L"in-use", L"C:\\I"}, C::InUse, L"C:\\I", {}},
        {{L"in-use"}, std::nullopt, {}, {}},
        {{L"in-use", L"a", L"b"}, std::nullopt, {}, {}},
        {{L"launch", L"C:\\p.exe"}, C::Launch, L"C:\\p.exe", {}},
        {{L"launch"}, std::nullopt, {}, {}},
        {{L"launch", L"a", L"b"}, std::nullopt, {}, {}},
        {{L"VERIFY", L"C:\\I"}, std::nullopt, {}, {}},
        {{L"Verify", L"C:\\I"}, std::nullopt, {}, {}},
        {{L"verify ", L"C:\\I"}, std::nullopt, {}, {}},
        {{L"ver", L"C:\\I"}, std::nullopt, {}, {}},
        {{L"", L"C:\\I"}, std::nullopt, {}, {}},
        {{L"unknown"}, std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> argv{L"ZolteSetupHelper.exe"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto request = parseSetupArguments(argv);
        const auto label = testing::PrintToString(c.args);
        // A mismatch ends the test here, because the lines below dereference both optionals.
        ASSERT_EQ(request.has_value(), c.command.has_value()) << label;
        if (!request)
            continue;
        EXPECT_EQ(request->command, *c.command) << label;
        EXPECT_EQ(request->path, c.path) << label;
        EXPECT_EQ(request->listPath, c.listPath) << label;
    }
    // Even a vector without a program name has to be refused, before the parser reads
    // arguments[1].
    EXPECT_FALSE(parseSetupArguments(std::vector<std::wstring>{}));
    EXPECT_FALSE(parseSetupArguments(std::vector<std::wstring>{L"ZolteSetupHelper.exe"}));
}

// The name ends at its closing quote, so text stuck to that quote already belongs to the tail and
// keeps its own quotes. Blanks before the tail are dropped but those at its end stay, as "link "
// shows. The characters 1 and 2 are skipped like blanks because they are not above a space.
TEST(LauncherRules, CommandLineTailSkipsTheProgramNameAndTheBlanksAfterIt) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* tail;
    };
    const Case cases[] = {
        {L"Zolte.exe", L""},
        {L"\"C:\\Program Files\\Zolte\\Zolte.exe\"", L""},
        {L"\"C:\\Program Files\\Zolte\\Zolte.exe\"  \t link ", L"link "},
        {L"\"C:\\P F\\Zolte.exe\"\"quoted\"", L"\"quoted\""},
        {L"C:\\Zolte\\Zolte.exe \"a b\"", L"\"a b\""},
        {L"Zolte.exe\x01\x02x", L"x"},
        {L"\"unterminated name", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandLineTail(c.commandLine), c.tail)
            << testing::PrintToString(std::wstring(c.commandLine));
}

// Quotes come off only as a pair around the whole tail, so a link with a single quote, or with a
// blank after the closing one, is refused. A pair of quotes with nothing inside is refused as
// well: it unwraps to empty text, which is no link, whereas an empty tail means no argument.
TEST(LauncherRules, OnlyAnEmptyTailOrOnePromotionLinkIsAccepted) {
    const std::wstring digits = L"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const std::wstring link = L"zolte://promotion/" + digits;
    // The prefix has 18 characters and the digits 64. A miscounted link would let the refusal rows
    // pass for the wrong reason.
    ASSERT_EQ(link.size(), 82u);
    struct Case {
        std::wstring tail;
        std::optional<std::wstring> argument;
    };
    // The rows with a wrong length have 63 and 65 digits. The upper-case row keeps 16 + 48 = 64,
    // so case alone causes its refusal.
    const Case cases[] = {
        {L"", L""},
        {link, link},
        {L"\"" + link + L"\"", link},
        {L"\"\"", std::nullopt},
        {L"\"", std::nullopt},
        {link + L" ", std::nullopt},
        {L"\"" + link + L"\" ", std::nullopt},
        {link + L" " + link, std::nullopt},
        {L"zolte://promotion/" + digits.substr(1), std::nullopt},
        {link + L"0", std::nullopt},
        {L"zolte://promotion/0123456789ABCDEF" + digits.substr(16), std::nullopt},
        {L"Zolte://promotion/" + digits, std::nullopt},
        {L"zolte://Promotion/" + digits, std::nullopt},
        {L"\"" + link, std::nullopt},
        {L"--help", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(promotionLinkArgument(c.tail), c.argument) << testing::PrintToString(c.tail);
}

// A CR is dropped only directly before the LF, and only one: a final CR without LF fails, and so
// does a doubled CR. Blanks, a leading v and a byte order mark fail because each group must
// consist of digits alone.
TEST(LauncherRules, ActiveVersionIsTheWholeFirstLine) {
    struct Case {
        std::string bytes;
        std::optional<std::string> version;
    };
    // The byte order mark is a literal of its own, because a hex escape runs on over following hex
    // digits and would swallow the 1 of 1.2.3.
    const Case cases[] = {
        {"1.2.3", "1.2.3"},
        {"1.2.3\n", "1.2.3"},
        {"1.2.3\r\n", "1.2.3"},
        {"1.2.3\nwhatever follows\n", "1.2.3"},
        {"100000.0.1\n", "100000.0.1"},
        {"123456.123456.123456", "123456.123456.123456"},
        {"1234567.0.1", std::nullopt},
        {"1.2.3 \n", std::nullopt},
        {" 1.2.3\n", std::nullopt},
        {"v1.2.3\n", std::nullopt},
        {"1.2\n", std::nullopt},
        {"1.2.3.4\n", std::nullopt},
        {"1..3\n", std::nullopt},
        {"1.2.\n", std::nullopt},
        {"\xEF\xBB\xBF"
         "1.2.3\n",
         std::nullopt},
        {"1.2.3\r", std::nullopt},
        {"1.2.3\r\r\n", std::nullopt},
        {"", std::nullopt},
        {"\n1.2.3\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(activeVersionFromFileStart(c.bytes), c.version) << testing::PrintToString(c.bytes);
}

// A saved label blocks relabelling, so a second run does not replace the remembered name.
// Restoring needs the legacy label, a saved label and a saved path equal to the present server
// path. That path comparison ignores ASCII case, while labels are compared exactly.
TEST(CameraLabelRules, RelabelOnlyThePlainLabelOnceAndRestoreOnlyWhatWasRelabelled) {
    const std::wstring plain(kPlainCameraLabel);
    const std::wstring legacy(kLegacyCameraLabel);
    // The sizes guard the label texts: the legacy one adds four non-ASCII characters to the 12
    // plain ones, and a wrongly read source encoding could change that count.
    ASSERT_EQ(plain.size(), 12u);
    ASSERT_EQ(legacy.size(), 16u);
    const std::wstring server = L"C:\\Old\\cam.dll";
    using Change = CameraLabelChange;
    struct Case {
        const char* name;
        CameraLabelState state;
        bool restore;
        Change change;
    };
    // The state's values stand in the order of its fields: label, server path, saved label, saved
    // path.
    const Case cases[] = {
        {"plain label with a server", {plain, server, L"", L""}, false, Change::Relabel},
        {"no server path", {plain, L"", L"", L""}, false, Change::None},
        {"already saved", {plain, server, plain, server}, false, Change::None},
        {"renamed by the user", {L"My camera", server, L"", L""}, false, Change::None},
        {"plain label in other case", {L"zolte camera", server, L"", L""}, false, Change::None},
        {"already relabelled", {legacy, server, plain, server}, false, Change::None},
        {"restore what was relabelled", {legacy, server, plain, server}, true, Change::Restore},
        {"restore with path in other case",
         {legacy, L"c:\\old\\CAM.dll", plain, server},
         true,
         Change::Restore},
        {"server moved", {legacy, L"C:\\New\\cam.dll", plain, server}, true, Change::None},
        {"legacy uninstalled", {legacy, L"", plain, server}, true, Change::None},
        {"nothing saved", {legacy, server, L"", L""}, true, Change::None},
        {"saved path missing", {legacy, server, plain, L""}, true, Change::None},
        {"label changed meanwhile", {L"My camera", server, plain, server}, true, Change::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideCameraLabelChange(c.state, c.restore), c.change) << c.name;
}

// From a user session only that session's shells count, and neither the console session nor
// sameUserAsCaller matters. From session 0 a console shell wins even after a candidate was seen:
// with console 5 and shells in sessions 2, 5 and 3, the scan stops at index 1.
TEST(DesktopShellChoice, FollowsTheSessionRules) {
    struct Case {
        const char* name;
        std::uint32_t own;
        std::uint32_t console;
        std::vector<ShellProcess> shells;
        // An index into shells, not a session number.
        std::optional<std::size_t> chosen;
    };
    const Case cases[] = {
        {"no shell", 1, 1, {}, std::nullopt},
        {"own session's shell", 1, 1, {{1, false}}, 0},
        {"first shell of the own session", 2, 2, {{1, true}, {2, false}, {2, false}}, 1},
        {"other sessions do not count from a user session", 2, 2, {{1, true}, {3, true}}, std::nullopt},
        {"session 0 never counts", 1, 1, {{0, true}}, std::nullopt},
        {"from session 0 the console's shell", 0, 1, {{2, true}, {1, false}}, 1},
        {"from session 0 the one shell of the own user", 0, 1, {{2, true}, {3, false}}, 0},
        {"from session 0 two shells of the own user", 0, 1, {{2, true}, {3, true}}, std::nullopt},
        {"from session 0 the console's shell beats a candidate", 0, 5, {{2, true}, {5, false}, {3, true}}, 1},
        {"from session 0 nobody of the own user", 0, 1, {{2, false}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseDesktopShell(c.own, c.console, c.shells), c.chosen) << c.name;
}
