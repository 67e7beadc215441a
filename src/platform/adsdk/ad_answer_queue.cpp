/*
 * Holds the simulated answers until their real time has come. Posting stores a due time with the
 * callback; deliverDue splits off what is due and calls it. Answers due in the same tick run in
 * posting order, whatever their due times.
 */
#include "platform/adsdk/ad_answer_queue.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"

namespace engine {

namespace {
// Sixty steps of 1/60 s add up to a hair under one second; an answer due then still counts as due.
constexpr double kDueTolerance = 1e-9;
}  // namespace

AdAnswerQueue::AdAnswerQueue(const Clock& clock, Log& log, double latencySeconds)
    : clock_(clock), log_(log), latency_(latencySeconds) {
    // NaN would pass the comparison with 0, so the finite test is needed too.
    if (!std::isfinite(latencySeconds) || latencySeconds < 0)
        throw std::invalid_argument("the simulated ad latency must be 0 or more seconds, got " + std::to_string(latencySeconds));
}

void AdAnswerQueue::postAfterLatency(std::function<void()> answer) { post(clock_.realTime() + latency_, std::move(answer)); }

void AdAnswerQueue::postNextTick(std::function<void()> answer) { post(clock_.realTime(), std::move(answer)); }

void AdAnswerQueue::post(double due, std::function<void()> answer) { pending_.push_back({due, std::move(answer)}); }

void AdAnswerQueue::deliverDue() {
    const double now = clock_.realTime() + kDueTolerance;
    std::vector<Pending> due, waiting;
    for (Pending& p : pending_) (p.due <= now ? due : waiting).push_back(std::move(p));
    // Stored before the handlers run, so that an answer posted by one of them lands in pending_
    // and not in the list being walked.
    pending_ = std::move(waiting);
    for (Pending& p : due) {
        try {
            p.answer();
        } catch (const std::exception& e) {
            log_.error(std::string("Simulated ad network: a handler of a load answer failed: ") + e.what());
        }
    }
}

}  // namespace engine
