#pragma once

#include <string>

#include "engine/core/error.h"

namespace Engine {

/// Why an operation failed. `Inner` leads to the failure behind it.
class OperationError : public Error {
public:
    /// The numeric code of a failure that has none of its own.
    static constexpr int GENERAL_CODE = -1;

    using Error::Error;

    virtual int Code() const { return GENERAL_CODE; }

    /// The code of any exception.
    static int code_of(const std::exception_ptr& error);
};

/// A web request of the catalogue failed, or brought something else than was asked for.
class RemoteError : public OperationError {
public:
    RemoteError(std::string url, int response_code, std::string error_text);

    const std::string& Url() const { return m_url; }
    /// 0 when no answer came.
    int ResponseCode() const { return m_response_code; }
    const std::string& ErrorText() const { return m_error_text; }
    int Code() const override { return m_response_code; }

    /// The first one in the chain that starts at `error`, or null. It lives as long as `error` does.
    static const RemoteError* find_in(const std::exception_ptr& error);

private:
    std::string m_url;
    int m_response_code;
    std::string m_error_text;
};

}  // namespace Engine
