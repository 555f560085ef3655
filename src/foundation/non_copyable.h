// foundation/non_copyable.h: the base of a type that owns something which a copy would own twice.
//
// A scope that saves a state and puts it back, a file that is being written, a window: a copy of any of them would
// give back or close the same thing twice. Such a type derives from NonCopyable, which takes copying away from it.
#pragma once

class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};
