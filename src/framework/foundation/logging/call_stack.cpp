#include "framework/foundation/logging/call_stack.h"

#include <filesystem>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Ostrik {
namespace {

/// Namespaces, classes and the function's own name, without return type, template arguments or parameters.
std::vector<std::string> split_scopes(std::string_view signature) {
    constexpr std::string_view UNNAMED_SCOPE = "(anonymous namespace)::";
    std::vector<std::string> scopes(1);
    int template_depth = 0;
    for (std::size_t index = 0; index < signature.size(); ++index) {
        const auto rest = signature.substr(index);
        const char letter = rest.front();
        if (letter == '<' || letter == '>') {
            template_depth += letter == '<' ? 1 : -1;
        } else if (template_depth > 0) {
            continue;
        } else if (rest.starts_with(UNNAMED_SCOPE)) {
            index += UNNAMED_SCOPE.size() - 1;
        } else if (letter == '(' || letter == '[') {
            break;
        } else if (letter == ' ' || letter == '*' || letter == '&') {
            scopes.assign(1, {});
        } else if (rest.starts_with("::")) {
            scopes.emplace_back();
            ++index;
        } else {
            scopes.back() += letter;
        }
    }
    return scopes;
}

}  // namespace

StackFrame StackFrame::at(const std::source_location& place) {
    StackFrame frame = of_function(place.function_name());
    frame.file = std::filesystem::path(place.file_name()).filename();
    frame.line = static_cast<int>(place.line());
    return frame;
}

StackFrame StackFrame::of_function(std::string_view signature) {
    auto scopes = split_scopes(signature);
    StackFrame frame{.method = scopes.back()};
    scopes.pop_back();
    if (scopes.size() > 1) scopes.erase(scopes.begin());
    frame.type = fmt::to_string(fmt::join(scopes, "."));
    return frame;
}

std::string StackFrame::QualifiedName() const {
    return type.empty() ? method : fmt::format("{}::{}", type.substr(type.rfind('.') + 1), method);
}

std::string StackFrame::to_string() const {
    return fmt::format("  {}{}{} in {}:{}\n", type, type.empty() ? "" : "::", method, file, line);
}

std::vector<StackFrame> CallStack::frames() const {
    std::vector frames{StackFrame::at(operation), StackFrame::at(caller)};
    for (const auto& name : outer.function_names()) frames.push_back(StackFrame::of_function(name));
    return frames;
}

std::string CallStack::to_string(int skipped) const {
    std::string text;
    for (const auto& frame : frames()) {
        if (skipped-- <= 0) text += frame.to_string();
    }
    return text;
}

}  // namespace Ostrik
