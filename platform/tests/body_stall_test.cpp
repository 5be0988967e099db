#include "zolte/platform/body_stall.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace zp = zolte::platform;

namespace {

using Ms = std::chrono::milliseconds;

constexpr Ms kTimeout{8000};
constexpr std::uint64_t kLeadBytes = 64000;
constexpr zp::ConnectionId kOwn = 11;
constexpr zp::ConnectionId kOther = 12;

// One step of a body's life, at `atMs` on the driven clock.
struct Step {
    enum Kind { Progress, Counts, AnswerBegun, Check } kind;
    int atMs;
    // Counts: what the system tells of each connection now (one it tells nothing of is absent).
    std::map<zp::ConnectionId, zp::ConnectionSample> counts{};
    bool stalled = false; // Check: whether the body has stalled by now
};

Step progress(int atMs) {
    return {Step::Progress, atMs};
}
Step counts(int atMs, std::map<zp::ConnectionId, zp::ConnectionSample> now) {
    return {Step::Counts, atMs, std::move(now)};
}
Step answerBegun(int atMs) {
    return {Step::AnswerBegun, atMs};
}
Step check(int atMs, bool stalled) {
    return {Step::Check, atMs, {}, stalled};
}

struct Case {
    std::string name;
    // The connections opened for the body when it began, with what the system told of each then.
    std::map<zp::ConnectionId, zp::ConnectionSample> opened;
    std::vector<Step> steps;
    zp::ConnectionId carrier = 0; // the body's connection as the rule knows it at the end
};

// Counts every second from `fromMs` up to `untilMs`: `own` takes the body and delivers it as `ownAt` says;
// `other`, where given, delivers its own small requests all the while.
std::vector<Step> everySecond(int fromMs, int untilMs, zp::ConnectionSample (*ownAt)(int second),
                              bool other = false) {
    std::vector<Step> steps;
    for (int at = fromMs, second = 0; at <= untilMs; at += 1000, ++second) {
        std::map<zp::ConnectionId, zp::ConnectionSample> now{{kOwn, ownAt(second)}};
        if (other)
            now[kOther] = {std::uint64_t(2000 + 500 * second), std::uint64_t(2000 + 500 * second),
                           std::uint32_t(4 + second)};
        steps.push_back(counts(at, now));
    }
    return steps;
}

std::vector<Step> join(std::vector<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The body is handed over whole by 2 s (2 MB taken); what the system holds of it is delivered until 20 s.
zp::ConnectionSample deliveringUntil20s(int second) {
    const int delivering = std::min(second, 18);
    return {2000000, std::uint64_t(1000000 + 50000 * delivering), std::uint32_t(700 + 35 * delivering)};
}
// As that, but a segment was lost at 2 s: the acknowledged bytes stand still while the segments behind
// it keep arriving until 20 s.
zp::ConnectionSample arrivingBehindALossUntil20s(int second) {
    const int arriving = std::min(second, 18);
    return {2000000, 1000000, std::uint32_t(700 + 35 * arriving)};
}
// Nothing comes back from 2 s on.
zp::ConnectionSample deadFrom2s(int) {
    return {2000000, 1000000, 700};
}
// Both just opened: their handshakes only.
zp::ConnectionSample handshake(int) {
    return {2000, 2000, 4};
}
// After its handshake the body's connection takes 100 kB a second and delivers it, until its packets
// stop coming back at 6 s (it had then taken 600 kB, far ahead of the other's few kB).
zp::ConnectionSample takingUntil6s(int second) {
    const auto moving = std::uint64_t(std::min(second, 6));
    return {2000 + 100000 * moving, 2000 + 100000 * moving, std::uint32_t(4 + 70 * moving)};
}

const zp::ConnectionSample kOpenedOwn{0, 0, 0};

// On a slow link with a deep queue: what the connection has done by 2 s, and how long it may then
// deliver nothing after a loss (a retransmission time-out of 9 s and a round trip of 4 s).
constexpr zp::ConnectionSample kSlowLink{500000, 300000, 220, Ms(13000)};
// The same once its retransmission went unanswered: the time-out backed off to 18 s.
constexpr zp::ConnectionSample kSlowLinkBackedOff{500000, 300000, 220, Ms(22000)};
// Its retransmission answered at 15 s.
constexpr zp::ConnectionSample kSlowLinkAnswered{500000, 301448, 221, Ms(13000)};

std::vector<Case> cases() {
    return {
        // As on a system that tells nothing of a connection (Windows): the body's own progress judges it.
        {"progress alone: moving, then still",
         {},
         {progress(1000), progress(2000), progress(5000), check(12900, false), check(13100, true)},
         0},
        {"progress alone: a connection the system tells nothing of",
         {{kOwn, kOpenedOwn}},
         {progress(3000), counts(4000, {}), counts(9000, {}), check(10900, false), check(11100, true)},
         kOwn},
        {"progress alone: its answer begun", {}, {progress(1000), answerBegun(3000), check(60000, false)}, 0},
        // A link recovering from a loss: the stand-stills the body came through grow the allowance to
        // twice the longest of them, never below the time-out and never beyond four times it.
        {"progress alone: a short stand-still came through",
         {},
         {progress(1000), progress(3000), check(10900, false), check(11100, true)},
         0},
        {"progress alone: a stand-still of 5 s came through, then still",
         {},
         {progress(1000), progress(6000), check(15900, false), check(16100, true)},
         0},
        {"progress alone: ever longer stand-stills came through",
         {},
         {progress(1000), progress(8000), progress(21000), progress(46000), check(77900, false),
          check(78100, true)},
         0},
        {"told what its connection delivered: its own recovery, not its stand-stills",
         {{kOwn, kOpenedOwn}},
         {progress(1000), counts(1000, {{kOwn, kOpenedOwn}}), progress(6000), check(13900, false),
          check(14100, true)},
         kOwn},
        // As on a system that tells what a connection delivered (Linux).
        {"handed over by 2 s, delivered until 20 s",
         {{kOwn, kOpenedOwn}},
         join({{progress(500), progress(2000)},
               everySecond(2000, 30000, deliveringUntil20s),
               {check(27900, false), check(28100, true)}}),
         kOwn},
        {"segments arrive behind a loss until 20 s, the acknowledged bytes still",
         {{kOwn, kOpenedOwn}},
         join({{progress(500), progress(2000)},
               everySecond(2000, 30000, arrivingBehindALossUntil20s),
               {check(27900, false), check(28100, true)}}),
         kOwn},
        {"its own connection dead from 2 s, another delivering all along",
         {{kOwn, kOpenedOwn}},
         join({{progress(500), progress(2000)},
               everySecond(2000, 30000, deadFrom2s, true),
               {check(9900, false), check(10100, true)}}),
         kOwn},
        {"its own connection dead from 2 s, its answer begun",
         {{kOwn, kOpenedOwn}},
         join({{progress(2000)},
               everySecond(2000, 30000, deadFrom2s),
               {answerBegun(3000), check(30000, false)}}),
         kOwn},
        // Two connections opened while its handshake ran: the other's deliveries count only until the
        // body's own has taken the floor more than it.
        {"two opened at once, its own dead from 6 s",
         {{kOwn, handshake(0)}, {kOther, handshake(0)}},
         join({{progress(500), progress(6000)},
               everySecond(0, 30000, takingUntil6s, true),
               {check(13900, false), check(14100, true)}}),
         kOwn},
        {"two opened at once, neither leading: either delivering keeps it",
         {{kOwn, handshake(0)}, {kOther, handshake(0)}},
         join({{progress(500)}, everySecond(0, 30000, handshake, true), {check(30000, false)}}),
         0},
        // A sound connection on a slow link delivers nothing from a loss until its retransmission is
        // answered, longer than the time-out; a dead one is given that time too, and no more.
        {"a slow link waits out its retransmission time-out, then delivers",
         {{kOwn, kOpenedOwn}},
         {progress(1000), counts(2000, {{kOwn, kSlowLink}}), counts(11000, {{kOwn, kSlowLinkBackedOff}}),
          check(14900, false), counts(15000, {{kOwn, kSlowLinkAnswered}}), check(22900, false),
          check(28100, true)},
         kOwn},
        {"a slow link that never answers its retransmission",
         {{kOwn, kOpenedOwn}},
         {progress(1000), counts(2000, {{kOwn, kSlowLink}}), check(9900, false),
          counts(11000, {{kOwn, kSlowLinkBackedOff}}), check(23900, false), check(24100, true)},
         kOwn},
    };
}

} // namespace

// Each case drives the rule through a body's life on a clock of its own and checks, at the moments it
// names, whether the body has stalled: only once, for the time-out, neither the body moved nor its own
// connection delivered.
TEST(BodyStall, EndsABodyOnlyWhenNeitherItNorItsOwnConnectionMovedForTheTimeOut) {
    const zp::BodyStall::Clock::time_point start{};
    for (const Case& row : cases()) {
        SCOPED_TRACE(row.name);
        zp::BodyStall stall(kTimeout, kLeadBytes, start);
        for (const auto& [connection, count] : row.opened)
            stall.mayBeOn(connection, count);
        for (const Step& step : row.steps) {
            const auto now = start + Ms(step.atMs);
            switch (step.kind) {
            case Step::Progress:
                stall.moved(now);
                break;
            case Step::Counts:
                stall.observe(
                    [&](zp::ConnectionId connection) -> std::optional<zp::ConnectionSample> {
                        const auto known = step.counts.find(connection);
                        return known == step.counts.end() ? std::nullopt : std::optional(known->second);
                    },
                    now);
                break;
            case Step::AnswerBegun:
                stall.answerBegun();
                break;
            case Step::Check:
                EXPECT_EQ(stall.stalled(now), step.stalled) << "at " << step.atMs << " ms";
                break;
            }
        }
        EXPECT_EQ(stall.connection(), row.carrier);
    }
}
