#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The owner's hold on one listener (of a dispatcher, of the run loop's frames or pumps). Letting it go,
// resetting it or moving another into it ends the listening: the listener is never called again, also
// in a dispatch already under way. The source is watched through a weak pointer, so a subscription
// that outlives its dispatcher or loop just lets go. Hold one as a member beside what the listener
// captures: the listening then ends with its owner, whichever of the two goes first.
class [[nodiscard]] Subscription {
public:
    // What hands out subscriptions; it must outlive no listener it still calls.
    class Source {
    public:
        virtual void unsubscribe(std::uint64_t id) = 0;

    protected:
        ~Source() = default;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<Source> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Ends the listening now.
    void reset();
    // Lets go without ending it: the listener stays as long as its source does.
    void release() { source_.reset(); }
    // Whether it still holds a listener whose source lives.
    explicit operator bool() const { return !source_.expired(); }

private:
    std::weak_ptr<Source> source_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
