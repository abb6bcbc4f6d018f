#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tt {

class Component;
class CoroutineScheduler;

// A timed sequence: a C++20 coroutine that waits with `co_await WaitForSeconds(s)` and friends and
// resumes on the frame loop. Start it on a component with `StartCoroutine`; it is owned by that
// component and ends with it. Coroutine lambdas must not capture: pass what they need as parameters.
class Coroutine {
public:
    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;
        std::function<bool()> predicate;
        int waitFrame = 0;
        std::uint64_t childId = 0;
        std::uint64_t id = 0;
        CoroutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : m_handle(handle) {}
    Coroutine(Coroutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

    // `co_await Other(...)` runs the other sequence under the same owner and resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct Coroutine::ChildAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Coroutine::ChildAwaiter Coroutine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies a started sequence so it can be stopped. A default handle stops nothing.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    Coroutine::WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in game time (scaled by the time scale; never ends while it is 0).
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {Coroutine::WaitKind::GameTime, seconds, {}}; }
// Waits in real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {Coroutine::WaitKind::RealTime, seconds, {}}; }
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {Coroutine::WaitKind::NextFrame, 0, {}}; }
// Resumes on the first frame on which the predicate holds (checked once a frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {Coroutine::WaitKind::Until, 0, std::move(predicate)};
}

}  // namespace tt
