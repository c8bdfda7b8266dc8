#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/stack_trace.h"

namespace Engine {

/// Base of every exception of ours: a message, where it was thrown and the failure that led to it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), m_inner(std::move(inner)), m_trace(StackTrace::capture()) {}

    const std::exception_ptr& Inner() const { return m_inner; }
    const StackTrace& Trace() const { return m_trace; }

private:
    std::exception_ptr m_inner;
    StackTrace m_trace;
};

/// Something absent or destroyed was used.
class NullError : public Error {
public:
    using Error::Error;
};

/// A caller passed what the operation cannot take.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An index or a length lies outside what it refers to.
class RangeError : public Error {
public:
    using Error::Error;
};

/// The object cannot do this, or not in its present state.
class StateError : public Error {
public:
    using Error::Error;
};

/// A text or a block of bytes does not have the expected form.
class FormatError : public Error {
public:
    using Error::Error;
};

/// What can be said about a caught exception of any type.
struct ErrorDetails {
    std::string type;
    std::string message;
    StackTrace trace;
    std::exception_ptr inner;

    static ErrorDetails of(const std::exception_ptr& error);
};

/// "Type: message", followed by the same for each inner error.
std::string describe_error(const std::exception_ptr& error);

}  // namespace Engine
