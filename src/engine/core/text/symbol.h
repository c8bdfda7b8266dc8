#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// A text that is stored once and for ever, so that it is copied, compared and hashed like a pointer. For ids, of which
/// there are few. Only the main thread may make one.
class Symbol {
public:
    constexpr Symbol() = default;
    Symbol(std::string_view text);

    bool IsEmpty() const { return m_text == nullptr; }
    const std::string& text() const { return m_text ? *m_text : EMPTY; }
    std::size_t hash() const { return std::hash<const void*>()(m_text); }

    bool operator==(const Symbol&) const = default;

private:
    static inline const std::string EMPTY;

    const std::string* m_text = nullptr;
};

}  // namespace Engine
