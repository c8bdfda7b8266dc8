#pragma once

#include <exception>
#include <typeinfo>

#include "engine/core/error.h"

namespace Ostrik {

/// Searches along an error's chain of inner errors.
class ExceptionExtensions {
public:
    static std::exception_ptr get_innermost_exception(std::exception_ptr ex) {
        while (const std::exception_ptr inner = inner_of(ex)) ex = inner;
        return ex;
    }

    /// The outermost that is a T, or null.
    template <class T>
    static std::exception_ptr get_exception_of_type(std::exception_ptr ex, bool exact_match = false) {
        while (ex && !is_of_type<T>(ex, exact_match)) ex = inner_of(ex);
        return ex;
    }

private:
    static std::exception_ptr inner_of(const std::exception_ptr& ex) {
        return ex ? Engine::ErrorDetails::of(ex).inner : nullptr;
    }

    template <class T>
    static bool is_of_type(const std::exception_ptr& ex, bool exact_match) {
        try {
            std::rethrow_exception(ex);
        } catch (const T& error) {
            return !exact_match || typeid(error) == typeid(T);
        } catch (...) {
            return false;
        }
    }
};

}  // namespace Ostrik
