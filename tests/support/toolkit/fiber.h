// support/toolkit/fiber.h: a function with a stack of its own, which takes turns with its owner on one thread.
//
// The program under test never returns from its loops, and a test wants to be straight-line code. Two stacks allow
// both, and on one thread there is nothing to race and nothing for Qt to object to.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <ucontext.h>

class Fiber {
public:
    explicit Fiber(std::function<void()> body);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    /// Runs the body until it yields or ends. An exception that ends it is thrown on from here.
    void resume();
    /// From inside the body.
    void yield();

    bool running() const { return running_; }
    bool ended() const { return ended_; }

private:
    static void enter();

    std::function<void()> body_;
    std::unique_ptr<char[]> stack_;
    ucontext_t own_{}, owner_{};
    const void* owner_stack_ = nullptr;
    std::size_t owner_stack_size_ = 0;
    std::exception_ptr escaped_;
    bool running_ = false, ended_ = false;
};
