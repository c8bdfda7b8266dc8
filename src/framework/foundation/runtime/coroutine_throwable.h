#pragma once

#include <exception>

#include "engine/async/routine.h"

namespace Ostrik {

/// Runs a routine and keeps the failure that ends it. It must outlive what `coroutine` gives.
class CoroutineThrowable {
public:
    explicit CoroutineThrowable(Engine::Routine enumerator) : m_enumerator(std::move(enumerator)) {}

    Engine::Routine coroutine();

    const std::exception_ptr& CoroutineException() const { return m_coroutine_exception; }
    /// Ends the routine after its next step.
    void set_coroutine_exception(std::exception_ptr error) { m_coroutine_exception = std::move(error); }

private:
    bool step();

    Engine::Routine m_enumerator;
    std::exception_ptr m_coroutine_exception;
};

}  // namespace Ostrik
