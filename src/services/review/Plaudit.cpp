/*
 * Prepares a review flow when the component is created and launches it on Show, using two routines
 * that wait on flags set by the review service's callbacks. Show does nothing until the
 * preparation has succeeded, and nothing again after the launch.
 */
#include "services/review/Plaudit.h"


namespace CorvaneTools::Plaudits {

void Plaudit::OnCreated() {
    Singleton::OnCreated();
    reviewManager = &simulated::analytics::ReviewService::Default();
    StartRoutine(RequestFlowOperation());
}

engine::Routine Plaudit::RequestFlowOperation() {
    // The answer may arrive after this component is gone, so the callback goes through a reference
    // it can test.
    engine::Ref<Plaudit> self = this;
    reviewManager->RequestReviewFlow([self](int error, simulated::analytics::ReviewService::ReviewInfo info) {
        if (Plaudit* p = self.Get()) {
            p->requestEnded = true;
            p->requestError = error;
            p->requestInfo = info;
        }
    });
    co_await engine::WaitUntil{[this] { return requestEnded; }};
    if (requestError != 0) co_return;  // no prompt this run
    isLaunchReviewAvailable = true;
    playReviewInfo = requestInfo;
}

void Plaudit::Show() {
    if (!isLaunchReviewAvailable) return;
    isLaunchReviewAvailable = false;
    StartRoutine(LaunchReviewFlow());
}

engine::Routine Plaudit::LaunchReviewFlow() {
    launching = true;
    // Reset before the launch call, because a callback that answers immediately would otherwise
    // have its flag overwritten and the wait would not end.
    launchEnded = false;
    engine::Ref<Plaudit> self = this;
    reviewManager->LaunchReviewFlow(playReviewInfo.value_or(simulated::analytics::ReviewService::ReviewInfo{}),
                                    [self] {
                                        if (Plaudit* p = self.Get()) p->launchEnded = true;
                                    });
    co_await engine::WaitUntil{[this] { return launchEnded; }};
    isLaunchReviewAvailable = false;
    playReviewInfo.reset();
    launching = false;
}

void Plaudit::ButtonDebugClose() {
    // reviewManager is null until OnCreated has run.
    if (reviewManager) reviewManager->ClosePanel();
}

}  // namespace CorvaneTools::Plaudits
