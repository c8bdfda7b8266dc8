#include "engine/core/stack_trace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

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

/// The program's own functions, from the symbol table of its file. The program exports none of its names: a dynamic
/// symbol table that held them all took some 6 MiB in memory, as the loader looks there first for every name that a
/// library asks for. The table is read at the first trace that is read, and the names only as they are asked for.
class OwnFunctions {
public:
    static const OwnFunctions& get() {
        static const OwnFunctions s_functions;
        return s_functions;
    }

    /// The name in the file of the function that holds `address`, or nothing.
    std::string name_at(const void* address) const {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address) - m_load_bias;
        const auto after = std::ranges::upper_bound(m_functions, at, {}, &Function::start);
        if (after == m_functions.begin()) return {};
        const Function& function = *std::prev(after);
        if (at >= function.start + function.size) return {};
        std::string name;
        char buffer[256];
        for (std::uint64_t offset = function.name; offset < m_names.size && name.size() < MOST_NAME_BYTES;) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(sizeof(buffer), m_names.size - offset));
            const ssize_t got = pread(m_file, buffer, wanted, static_cast<off_t>(m_names.offset + offset));
            if (got <= 0) return {};
            const auto end = std::find(buffer, buffer + got, '\0');
            name.append(buffer, end);
            if (end != buffer + got) return name;
            offset += static_cast<std::uint64_t>(got);
        }
        return {};
    }

private:
    static constexpr std::size_t MOST_NAME_BYTES = 1 << 16;

    struct Function {
        std::uintptr_t start = 0;
        std::uint64_t size = 0;
        std::uint32_t name = 0;
    };
    struct Span {
        std::uint64_t offset = 0, size = 0;
    };

    OwnFunctions() {
        // The program comes first.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* bias) {
                *static_cast<std::uintptr_t*>(bias) = info->dlpi_addr;
                return 1;
            },
            &m_load_bias);
        m_file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (m_file < 0 || !read_table()) m_functions.clear();
        std::ranges::sort(m_functions, {}, &Function::start);
    }

    template <class Value>
    bool read_at(std::uint64_t offset, Value* values, std::size_t count = 1) const {
        const std::size_t bytes = count * sizeof(Value);
        return pread(m_file, values, bytes, static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes);
    }

    bool read_table() {
        Elf64_Ehdr header{};
        if (!read_at(0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
            header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
            return false;
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        if (!read_at(header.e_shoff, sections.data(), sections.size())) return false;
        const auto table = std::ranges::find(sections, SHT_SYMTAB, &Elf64_Shdr::sh_type);
        if (table == sections.end() || table->sh_link >= sections.size()) return false;
        m_names = {sections[table->sh_link].sh_offset, sections[table->sh_link].sh_size};

        std::vector<Elf64_Sym> symbols(4096);
        const std::uint64_t count = table->sh_size / sizeof(Elf64_Sym);
        for (std::uint64_t first = 0; first < count; first += symbols.size()) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(symbols.size(), count - first));
            if (!read_at(table->sh_offset + first * sizeof(Elf64_Sym), symbols.data(), chunk)) return false;
            for (const Elf64_Sym& symbol : std::span(symbols).first(chunk)) {
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF || symbol.st_size == 0)
                    continue;
                m_functions.push_back({symbol.st_value, symbol.st_size, symbol.st_name});
            }
        }
        return true;
    }

    std::uintptr_t m_load_bias = 0;
    int m_file = -1;
    Span m_names;
    std::vector<Function> m_functions;
};

/// Where the parameters begin: at the first parenthesis that does not name an anonymous namespace.
std::size_t parameters_of(const std::string& name) {
    static constexpr std::string_view ANONYMOUS = "(anonymous namespace)";
    for (std::size_t at = name.find('('); at != name.npos; at = name.find('(', at + 1)) {
        if (name.compare(at, ANONYMOUS.size(), ANONYMOUS) != 0) return at;
    }
    return name.npos;
}

std::string function_name(void* return_address) {
    // After a call that never returns, the address is already that of the next function.
    const void* call = static_cast<const char*>(return_address) - 1;
    std::string symbol = OwnFunctions::get().name_at(call);
    if (Dl_info info{}; symbol.empty() && dladdr(call, &info) != 0 && info.dli_sname) symbol = info.dli_sname;
    if (symbol.empty()) return fmt::format("{}", call);
    std::string name = demangle(symbol.c_str());
    return name.substr(0, parameters_of(name));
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
