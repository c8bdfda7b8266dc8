#include "engine/core/stack_trace.h"

#include <cstdint>

#include <dlfcn.h>
#include <fmt/format.h>
#include <pthread.h>

#include "engine/core/type_name.h"

namespace Engine {
namespace {

/// What every function that keeps a frame pointer leaves on the stack.
struct Frame {
    const Frame* outer;
    void* return_address;
};

const void* find_stack_end() {
    pthread_attr_t attributes;
    void* start = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return nullptr;
    pthread_attr_getstack(&attributes, &start, &size);
    pthread_attr_destroy(&attributes);
    return static_cast<const char*>(start) + size;
}

std::string function_name(void* return_address) {
    // After a call that never returns, the address is already that of the next function.
    const void* call = static_cast<const char*>(return_address) - 1;
    Dl_info info{};
    if (dladdr(call, &info) == 0 || !info.dli_sname) return fmt::format("{}", call);
    std::string name = demangle(info.dli_sname);
    return name.substr(0, name.find('('));
}

}  // namespace

// A system library may keep anything in the frame register, so each link is checked against the stack's bounds.
[[clang::no_sanitize("address", "thread", "undefined")]] StackTrace StackTrace::capture(int skipped) {
    static thread_local const auto s_stack_end = reinterpret_cast<std::uintptr_t>(find_stack_end());

    StackTrace trace;
    const auto* frame = static_cast<const Frame*>(__builtin_frame_address(0));
    while (trace.m_count < CAPACITY && frame->return_address) {
        if (skipped-- <= 0) trace.m_addresses[trace.m_count++] = frame->return_address;
        const auto outer = reinterpret_cast<std::uintptr_t>(frame->outer);
        const bool is_further_out = outer > reinterpret_cast<std::uintptr_t>(frame) && outer < s_stack_end;
        if (!is_further_out || s_stack_end - outer < sizeof(Frame) || outer % alignof(Frame) != 0) break;
        frame = frame->outer;
    }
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
