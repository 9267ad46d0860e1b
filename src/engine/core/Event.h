#pragma once
// Multicast callback. Dispatch runs over a snapshot of the subscribers: a handler
// may unsubscribe itself or others (they still get this dispatch, as it was
// taken before), and one added during a dispatch misses that dispatch.
// Re-entrant: a handler may raise the same event again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionToken = std::uint64_t;  // 0 is never handed out

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        SubscriptionToken token = ++lastToken;
        handlers.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Returns whether the token was subscribed.
    bool Unsubscribe(SubscriptionToken token) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->token == token) {
                handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        if (handlers.size() == 1) {
            // Hold the handler alive even if it unsubscribes itself.
            std::shared_ptr<Handler> only = handlers.front().handler;
            (*only)(args...);
            return;
        }
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(handlers.size());
        for (const auto& entry : handlers) snapshot.push_back(entry.handler);
        for (const auto& handler : snapshot) (*handler)(args...);
    }

    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return !handlers.empty(); }
    std::size_t SubscriberCount() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers;
    SubscriptionToken lastToken = 0;
};

// Unsubscribes when destroyed; keep it as a member of the listener.
// The event must outlive the subscription, or be Released first.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, SubscriptionToken token)
        : unsubscribe([&event, token] { event.Unsubscribe(token); }) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe) std::exchange(unsubscribe, {})();
    }
    void Release() { unsubscribe = {}; }
    bool Active() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

template <typename... Args>
Subscription Subscribe(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    return Subscription(event, event.Subscribe(std::move(handler)));
}

}  // namespace engine
