/*
 * Reads the command line of a benchmark. The constructor registers the options, and read() then
 * returns nothing when the run may go on, or an exit code when it must end. Help goes to stdout
 * with code 0, faults to stderr with kUsageExit.
 */
#include "bench_command_line.h"

#include <QCoreApplication>
#include <cstdio>

namespace bench {
namespace {

int usageFault(const QString& why) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(why), qPrintable(QCoreApplication::applicationName()));
    return kUsageExit;
}

} // namespace

CommandLine::CommandLine(const QString& description, int defaultRounds,
                         const QList<QCommandLineOption>& options)
    : m_roundsOption(QStringLiteral("rounds"),
                     QStringLiteral("Rounds to measure (default %1).").arg(defaultRounds),
                     QStringLiteral("count"))
    , m_rounds(defaultRounds) {
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOption(m_roundsOption);
    m_parser.addOptions(options);
}

std::optional<int> CommandLine::read(const QStringList& arguments) {
    // parse() returns its errors, while QCommandLineParser::process() would exit the program, so
    // help is handled by hand below.
    if (!m_parser.parse(arguments))
        return usageFault(m_parser.errorText());
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(m_parser.helpText()), stdout);
        return 0;
    }
    if (!m_parser.positionalArguments().isEmpty())
        return usageFault(QStringLiteral("Unknown word '%1'.").arg(m_parser.positionalArguments().first()));
    if (m_parser.isSet(m_roundsOption)) {
        bool whole = false;
        const QString count = m_parser.value(m_roundsOption);
        // The member is overwritten before the check, and toInt gives 0 for text such as "abc", so
        // m_rounds is valid only when read() returns nothing.
        m_rounds = count.toInt(&whole);
        if (!whole || m_rounds < 1)
            return usageFault(
                QStringLiteral("--rounds takes a whole number, 1 or more, not '%1'.").arg(count));
    }
    return std::nullopt;
}

} // namespace bench
