#pragma once
// A stretch of the walkthrough that can pause at any move until the hands have made it: a
// coroutine. A play starts when it is awaited (or `start`ed); it runs straight through the
// moves the hands make at once (the headless game's), and stops at a move the hands make later
// (a finger on a page), to go on when they resume it. Plays await plays; the one that started
// them goes on when they end, without the stack growing however many moves run at once.

#include <exception>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace app::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace app::co
#else
// The older libc++ of a browser build names them as the coroutine proposal did.
#include <experimental/coroutine>
namespace app::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace app::co
#endif

namespace app {

class Play {
public:
    struct promise_type {
        co::coroutine_handle<> waiting;  // the play that awaits this one
        bool paused = false;             // it stopped at a move and is waiting for it
        std::exception_ptr failure;

        Play get_return_object() { return Play(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct Ending {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                // Ended after a pause: the play that awaited it stopped too, and goes on now.
                // Ended at once: that play is still inside its await and goes on by itself.
                if (h.promise().paused && h.promise().waiting) h.promise().waiting.resume();
            }
            void await_resume() noexcept {}
        };
        Ending final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Play(Play&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Play& operator=(Play&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;
    ~Play() {
        if (h_) h_.destroy();
    }

    // Runs the play up to its first pause, or to its end; returns whether it has ended.
    bool start() {
        h_.resume();
        rethrow();
        return done();
    }
    bool done() const { return !h_ || h_.done(); }
    // What went wrong inside it, thrown again here.
    void rethrow() const {
        if (h_ && h_.done() && h_.promise().failure) std::rethrow_exception(h_.promise().failure);
    }

    // Awaited by another play: this one runs now, inside it.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> awaiting) {
        h_.promise().waiting = awaiting;
        h_.resume();
        if (h_.done()) return false;  // ended at once: the awaiting play goes straight on
        h_.promise().paused = true;
        return true;
    }
    void await_resume() const { rethrow(); }

private:
    explicit Play(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace app
