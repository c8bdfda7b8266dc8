#include "engine/core/stack_trace.h"

#include <algorithm>

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include "engine/core/type_name.h"

namespace Engine {
namespace {

std::string function_name(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_sname) return fmt::format("{}", address);
    std::string name = demangle(info.dli_sname);
    return name.substr(0, name.find('('));
}

}  // namespace

StackTrace StackTrace::capture(int skipped) {
    std::array<void*, CAPACITY * 2> addresses;
    const int count = backtrace(addresses.data(), addresses.size());
    const int first = std::min(skipped + 1, count);

    StackTrace trace;
    trace.m_count = std::min(count - first, CAPACITY);
    std::copy_n(addresses.begin() + first, trace.m_count, trace.m_addresses.begin());
    return trace;
}

std::vector<std::string> StackTrace::function_names() const {
    std::vector<std::string> names;
    for (int index = 0; index < m_count; ++index) names.push_back(function_name(m_addresses[index]));
    return names;
}

std::string StackTrace::to_string() const {
    std::string text;
    for (const auto& name : function_names()) text += fmt::format("  {}\n", name);
    return text;
}

}  // namespace Engine
