#pragma once

// Figures the client's benchmarks share: a process's resident memory and CPU time, and the summaries of
// rounds.

#include <QFile>
#include <QString>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace bench {

// A kB figure of a live process's status ("VmRSS:", "RssAnon:") in MiB (0 when it cannot be read).
inline double statusMiB(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// VmRSS of a live process in MiB (0 when it cannot be read).
inline double residentMiB(qint64 pid) {
    return statusMiB(pid, "VmRSS:");
}

// Resident MiB of the mappings of a live process whose name contains `name` (0 when none or unreadable).
inline double residentMiBOfMappings(qint64 pid, const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    double kiB = 0;
    bool counted = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A mapping's first line starts with its address range ("7f..-7f.. rw-s ... name"); the
        // lines of its figures start with "Field:".
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.contains('-') && !first.endsWith(':'))
            counted = line.contains(name);
        else if (counted && line.startsWith("Rss:"))
            kiB += line.mid(4).trimmed().split(' ').first().toDouble();
    }
    return kiB / 1024.0;
}

// User and system CPU seconds a live process (all its threads) has used so far (0 when unreadable).
inline double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": utime and stime are the 12th and 13th fields after the name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) /
           static_cast<double>(::sysconf(_SC_CLK_TCK));
}

inline double minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
