/*
 * Switches one thread between the owner's stack and a stack for the body. `resume` saves the
 * owner's place and enters the body, and `yield` or the end of the body goes back to that place.
 * `leaving_for` and `arrived` stand on either side of a switch and tell AddressSanitizer which
 * stack is in use.
 */
#include "support/toolkit/fiber.h"

#include <utility>

// AddressSanitizer must be told when the stack changes. Without it these are null.
extern "C" {
[[gnu::weak]] void __sanitizer_start_switch_fiber(void** saved, const void* stack, std::size_t size);
[[gnu::weak]] void __sanitizer_finish_switch_fiber(void* saved, const void** old_stack, std::size_t* old_size);
}

namespace {

constexpr std::size_t stack_size = 16 << 20;

Fiber* resumed = nullptr;

void leaving_for(void** saved, const void* stack, std::size_t size) {
    if (__sanitizer_start_switch_fiber)
        __sanitizer_start_switch_fiber(saved, stack, size);
}

void arrived(void* saved, const void** old_stack = nullptr, std::size_t* old_size = nullptr) {
    if (__sanitizer_finish_switch_fiber)
        __sanitizer_finish_switch_fiber(saved, old_stack, old_size);
}

/// Like swapcontext, which the sanitizer intercepts in order to wipe the whole stack's shadow at every switch.
[[gnu::noinline]] void switch_context(ucontext_t& from, const ucontext_t& to) {
    // `setcontext` makes `getcontext` return a second time. The flag is then true and the function
    // returns to its caller. Volatile keeps it in memory, since a register would be restored to
    // its old value.
    volatile bool back = false;
    getcontext(&from);
    if (!back) {
        back = true;
        setcontext(&to);
    }
}

} // namespace

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)), stack_(std::make_unique_for_overwrite<char[]>(stack_size)) {
    getcontext(&own_);
    own_.uc_stack.ss_sp = stack_.get();
    own_.uc_stack.ss_size = stack_size;
    makecontext(&own_, enter, 0);
}

void Fiber::enter() {
    Fiber& self = *resumed;
    arrived(nullptr, &self.owner_stack_, &self.owner_stack_size_);
    try {
        self.body_();
    } catch (...) {
        // An exception cannot cross to another stack, so it is kept for `resume` to throw there.
        self.escaped_ = std::current_exception();
    }
    self.ended_ = true;
    // The null tells the sanitizer that this stack will not be entered again.
    leaving_for(nullptr, self.owner_stack_, self.owner_stack_size_);
    setcontext(&self.owner_);
}

void Fiber::resume() {
    if (ended_)
        return;
    resumed = this;
    running_ = true;
    void* saved = nullptr;
    leaving_for(&saved, stack_.get(), stack_size);
    switch_context(owner_, own_);
    arrived(saved);
    running_ = false;
    if (escaped_)
        std::rethrow_exception(std::exchange(escaped_, nullptr));
}

void Fiber::yield() {
    void* saved = nullptr;
    leaving_for(&saved, owner_stack_, owner_stack_size_);
    switch_context(own_, owner_);
    arrived(saved, &owner_stack_, &owner_stack_size_);
}
