/*
 * Counts frames to complete review requests and launches, all inside Advance on the caller's
 * thread. Requests each have their own countdown, while launches share one, which doubles as the
 * panel's open state.
 */
#include "simulated/analytics/ReviewService.h"

#include <algorithm>

#include "simulated/analytics/Journals.h"

namespace simulated::analytics {

ReviewService& ReviewService::Default() {
    static ReviewService service;
    return service;
}

void ReviewService::Configure(Settings value) {
    settings = value;
}

void ReviewService::ResetForTests() {
    *this = ReviewService();
}

void ReviewService::RequestReviewFlow(std::function<void(int, ReviewInfo)> done) {
    Journals::Write(Destination::Review, "call", "request_review_flow");
    requests.push_back({std::max(0, settings.requestFrames), std::move(done)});
}

void ReviewService::LaunchReviewFlow(ReviewInfo info, std::function<void()> done) {
    ++launches;
    Journals::Write(Destination::Review, "call", "launch_review_flow", {{"info", info.id}});
    launchDone.push_back(std::move(done));
    // A launch made while the panel is open joins it: the countdown is not restarted and both
    // callbacks run at its close.
    if (launchFramesLeft < 0) launchFramesLeft = std::max(0, settings.launchFrames);
}

void ReviewService::ClosePanel() {
    // Only shortens the wait; the next Advance closes the panel and calls back.
    if (launchFramesLeft > 0) launchFramesLeft = 0;
}

void ReviewService::Advance() {
    std::vector<std::function<void(int, ReviewInfo)>> due;
    for (auto it = requests.begin(); it != requests.end();) {
        // The test sees the value before the decrement, so 10 frames complete on the eleventh
        // Advance and 0 on the first.
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(it->done));
            it = requests.erase(it);
        } else {
            ++it;
        }
    }
    // Called after the loop, since a callback may add a request and invalidate the iterator.
    for (auto& done : due) {
        const ReviewInfo info{settings.requestError == 0 ? ++nextId : 0};
        Journals::Write(Destination::Review, "callback", "request_review_flow",
                        {{"error", settings.requestError}, {"info", info.id}});
        if (done) done(settings.requestError, info);
    }
    if (launchFramesLeft < 0) return;
    if (launchFramesLeft-- > 0) return;
    // Closed before the callbacks run, so one of them can launch again.
    launchFramesLeft = -1;
    Journals::Write(Destination::Review, "callback", "launch_review_flow");
    auto finished = std::move(launchDone);
    launchDone.clear();
    for (auto& done : finished)
        if (done) done();
}

}  // namespace simulated::analytics
