#pragma once
// A stand-in for the store's in-app review service. A request completes after a number of
// frames (success, or the scenario's error); a launch opens the "Rate this game" placeholder
// in the window (closed by its button or after a delay) and closes after the delay headless.
#include <functional>
#include <string>
#include <vector>

namespace simulated::analytics {

class ReviewService {
public:
    struct Settings {
        int requestFrames = 10;
        int requestError = 0;   // non-zero: the request ends with this error code
        int launchFrames = 90;  // how long the placeholder stays
    };
    struct ReviewInfo {
        int id = 0;
    };

    static ReviewService& Default();
    void Configure(Settings settings);
    void ResetForTests();

    void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done);
    void LaunchReviewFlow(ReviewInfo info, std::function<void()> done);

    bool PanelOpen() const { return launchFramesLeft >= 0; }
    void ClosePanel();  // the placeholder's button
    int Launches() const { return launches; }

    void Advance();

private:
    Settings settings;
    int nextId = 0;
    int launches = 0;
    struct Request {
        int framesLeft;
        std::function<void(int, ReviewInfo)> done;
    };
    std::vector<Request> requests;
    int launchFramesLeft = -1;
    std::vector<std::function<void()>> launchDone;
};

}  // namespace simulated::analytics
