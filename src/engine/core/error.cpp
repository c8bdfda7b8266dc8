/*
 * Breaks an exception pointer down into type, message and, for an Error, trace and inner error,
 * and joins such a chain into one text.
 */
#include "engine/core/error.h"

#include "engine/core/type_name.h"

namespace Engine {

ErrorDetails ErrorDetails::of(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Error& caught) {
        return {type_name(typeid(caught)), caught.what(), caught.Trace(), caught.Inner()};
    } catch (const std::exception& caught) {
        return {type_name(typeid(caught)), caught.what()};
    } catch (...) {
        return {"Unknown", "something that is no exception was thrown"};
    }
}

std::string describe_error(const std::exception_ptr& error) {
    if (!error) return {};
    const auto details = ErrorDetails::of(error);
    const auto text = details.type + ": " + details.message;
    // Recurses from the outermost error inwards, giving for example "A: x ---> B: y"; a null inner
    // error ends the chain.
    return details.inner ? text + " ---> " + describe_error(details.inner) : text;
}

}  // namespace Engine
