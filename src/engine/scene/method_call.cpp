/*
 * Binds a method named in content text to an object and calls it on demand. Reading splits the
 * text into path, method and argument and hands the link context a callback; target, method and
 * parsed argument are set once that callback accepts a candidate. Until then a call does nothing.
 */
#include "engine/scene/method_call.h"

#include <fmt/format.h>

namespace Engine {

MethodCall::MethodCall(Object& target, std::string_view method) {
    if (!bind(target, method)) {
        throw ArgumentError(fmt::format("{} describes no method '{}'", type_name(typeid(target)), method));
    }
}

bool MethodCall::bind(Object& target, std::string_view method) {
    const Type* type = Instance::of(target).type;
    // Target and method are set together or both cleared, so a failed bind leaves no half-bound
    // call.
    m_method = type ? type->find_method(method) : nullptr;
    m_target = m_method ? &target : nullptr;
    return m_method;
}

void MethodCall::read_field(const FieldInput& input) {
    *this = {};
    if (input.text.empty()) return;

    const auto open = input.text.find('(');
    std::optional<std::string> argument;
    if (open != input.text.npos) {
        if (!input.text.ends_with(')')) input.fail(fmt::format("'{}' lacks its closing bracket", input.text));
        // In "on_tab_click(2)" the bracket is at 12 and the size is 15, so one character from 13
        // on is taken: "2". Empty brackets give an empty argument, which still counts as one.
        argument = input.text.substr(open + 1, input.text.size() - open - 2);
    }
    const auto head = input.text.substr(0, open);
    const auto colon = head.find(':');
    const std::string method(colon == head.npos ? head : head.substr(colon + 1));
    const auto path = colon == head.npos ? "^" : head.substr(0, colon);

    // The callback writes through `this`, so this object must still be at the same address when
    // the context runs it.
    auto take = [this, method, argument, place = input.place, &context = input.context](Object& candidate) {
        if (!bind(candidate, method)) return false;
        if (m_method->TakesArgument() != argument.has_value()) {
            throw ContentError(place, fmt::format("'{}' takes {} argument", method, argument ? "no" : "an"));
        }
        if (argument) m_argument = m_method->read_argument({*argument, nullptr, place, context});
        return true;
    };
    input.context.link(input.with_text(path), fmt::format("component with the method '{}'", method), std::move(take));
}

void MethodCall::operator()() const {
    if (!m_target) return;
    // The call may overwrite this very object.
    const auto argument = m_argument;
    m_method->call(Instance::of(*m_target), argument.get());
}

}  // namespace Engine
