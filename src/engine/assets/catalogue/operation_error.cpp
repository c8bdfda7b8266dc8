/*
 * Looks for a type of error inside an exception pointer by rethrowing it and catching that type,
 * both to read a code and to walk down a chain of inner errors.
 */
#include "engine/assets/catalogue/operation_error.h"

#include <fmt/format.h>

namespace Engine {
namespace {

template <class T>
const T* error_as(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const T& match) {
        return &match;
    } catch (...) {
    }
    return nullptr;
}

}  // namespace

int OperationError::code_of(const std::exception_ptr& error) {
    const auto* match = error_as<OperationError>(error);
    return match ? match->Code() : GENERAL_CODE;
}

// The base is built before the members, so the message is formatted while url and text have not
// been moved away yet.
RemoteError::RemoteError(std::string url, int response_code, std::string error_text)
    : OperationError(fmt::format("Cannot download {}: {}", url, error_text)),
      m_url(std::move(url)),
      m_response_code(response_code),
      m_error_text(std::move(error_text)) {}

const RemoteError* RemoteError::find_in(const std::exception_ptr& error) {
    if (const auto* match = error_as<RemoteError>(error)) return match;
    const auto* outer = error_as<Error>(error);
    return outer ? find_in(outer->Inner()) : nullptr;
}

}  // namespace Engine
