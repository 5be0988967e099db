#pragma once

// A log sink in front of another that lets one line per source location through per interval and
// counts the rest: a peer that makes the server log the same line thousands of times a second (a
// connection flood) leaves one line and a count per interval instead of pushing everything else out of
// a size-limited log.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/sinks/base_sink.h>
#include <string>
#include <utility>

namespace usbferry {

class RepeatedLineSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    RepeatedLineSink(std::shared_ptr<spdlog::sinks::sink> target, std::chrono::milliseconds interval)
        : next(std::move(target))
        , period(interval) {}
    // Counts still held are written at the end.
    ~RepeatedLineSink() override { report_ended_intervals(spdlog::log_clock::time_point::max()); }
    RepeatedLineSink(const RepeatedLineSink&) = delete;
    RepeatedLineSink& operator=(const RepeatedLineSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        report_ended_intervals(msg.time);
        Site& site = sites[key_of(msg)];
        if (site.passed && msg.time - site.interval_start < period) {
            site.held += 1;
            site.last = spdlog::details::log_msg_buffer(msg);
            return;
        }
        site.passed = true;
        site.interval_start = msg.time;
        next->log(msg);
    }

    // Flushing (a logger may flush after every line) ends no interval early.
    void flush_() override { next->flush(); }
    // The lines are formatted where they are written.
    void set_pattern_(const std::string& pattern) override { next->set_pattern(pattern); }
    void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override {
        next->set_formatter(std::move(formatter));
    }

private:
    struct Site {
        bool passed = false;
        spdlog::log_clock::time_point interval_start{};
        std::size_t held = 0;
        spdlog::details::log_msg_buffer last; // the latest line held back
    };

    // Lines without a source location count as one site per text.
    static std::pair<std::string, int> key_of(const spdlog::details::log_msg& msg) {
        if (msg.source.filename != nullptr)
            return {msg.source.filename, msg.source.line};
        return {std::string(msg.payload.data(), msg.payload.size()), -1};
    }

    // One line per site whose interval is over with lines held back: their number and the latest.
    void report_ended_intervals(spdlog::log_clock::time_point now) {
        for (auto& [key, site] : sites) {
            if (site.held == 0 || now - site.interval_start < period)
                continue;
            const std::string text =
                fmt::format("（此前 {} ms 内同一处另有 {} 条日志未写出，最后一条：{}）", period.count(),
                            site.held, std::string_view(site.last.payload.data(), site.last.payload.size()));
            spdlog::details::log_msg summary(site.last.time, site.last.source, site.last.logger_name,
                                             site.last.level, text);
            next->log(summary);
            site.held = 0;
            // The interval starts again with the next line from this site.
            site.passed = false;
        }
    }

    std::shared_ptr<spdlog::sinks::sink> next;
    std::chrono::milliseconds period;
    std::map<std::pair<std::string, int>, Site> sites;
};

} // namespace usbferry
