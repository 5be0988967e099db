#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace bench {

// The exit code of a command line a benchmark cannot run (EX_USAGE).
inline constexpr int kUsageExit = 64;

// A benchmark's command line: --rounds COUNT (a whole number, 1 or more) and its other options, each
// taking a value. Read before anything is measured: --help prints the usage; a word it does not know, an
// option without its value or a count that is not one says why.
class CommandLine {
public:
    CommandLine(const QString& description, int defaultRounds, const QList<QCommandLineOption>& options = {});

    // The code to exit with at once (0 after --help, kUsageExit after a fault it printed), or nothing
    // when the benchmark may run. Needs the QCoreApplication, whose program name the usage shows.
    [[nodiscard]] std::optional<int> read(const QStringList& arguments);
    [[nodiscard]] int rounds() const { return m_rounds; }
    [[nodiscard]] bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    [[nodiscard]] QString value(const QCommandLineOption& option) const { return m_parser.value(option); }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_roundsOption;
    int m_rounds;
};

} // namespace bench
