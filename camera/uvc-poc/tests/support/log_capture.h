/*
 * Hands the library a logger that writes into a string, and gives back the former default logger
 * when the capture object ends. Records go from the logger to the sink, which adds them to its
 * string under the base sink's mutex. Reading the text takes the same mutex, so a test may look
 * while other threads still log.
 */
#pragma once

// Captures what the libraries log ("level text" per record) for tests whose behaviour is a log
// line, and puts a default logger back afterwards.

#include "usbferry/logging.h"

#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <string>

namespace usbferry_test {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    [[nodiscard]] std::string text() {
        // base_sink holds this same mutex_ around sink_it_, so the copy never contains half a
        // record.
        std::lock_guard lock(mutex_);
        return captured;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        captured += std::string(spdlog::level::to_string_view(msg.level).data(),
                                spdlog::level::to_string_view(msg.level).size());
        captured += ' ';
        captured.append(msg.payload.data(), msg.payload.size());
        captured += '\n';
    }
    void flush_() override {}

private:
    std::string captured;
};

class LogCapture {
public:
    LogCapture()
        : sink(std::make_shared<CaptureSink>()) {
        // Must be read before the replacement below, or the destructor would put the capturing
        // logger back.
        previous = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        // A new spdlog logger starts at info level and would drop debug and trace records before
        // they reach the sink.
        logger->set_level(spdlog::level::trace);
        usbferry::set_default_logger(logger);
    }
    ~LogCapture() { usbferry::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::string text() { return sink->text(); }
    [[nodiscard]] bool contains(const std::string& needle) {
        return text().find(needle) != std::string::npos;
    }

private:
    std::shared_ptr<CaptureSink> sink;
    std::shared_ptr<spdlog::logger> previous;
};

} // namespace usbferry_test
