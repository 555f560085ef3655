// foundation/scoped_value.h: gives a variable a value until the end of a scope.
//
// Flags that are raised around a call must fall again when a fatal error passes through that call.
#pragma once

#include "foundation/non_copyable.h"

#include <type_traits>
#include <utility>

template <class T>
class [[nodiscard]] ScopedValue : NonCopyable {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable(variable), saved(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable = std::move(saved); }

private:
    T& variable;
    T saved;
};
