/*
 * Parses JSON text into a tree of Value without building the library's own document. The parser
 * reads through a TextSource and reports each item to a ValueBuilder, which keeps a stack of the
 * containers still open and puts each value into the innermost. When the parse stops early, the
 * source tells how far it had read and the builder whether depth was the cause.
 */
#include <nlohmann/json.hpp>

#include "engine/core/data/json.h"

namespace Engine {
namespace {

/// Builds a Value from the parser's events.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value& Root() { return m_root; }
    bool IsTooDeep() const { return m_open.size() > Json::MAX_DEPTH; }

    bool null() override { return add(nullptr); }
    bool boolean(bool flag) override { return add(flag); }
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    bool number_integer(number_integer_t number) override { return add(static_cast<double>(number)); }
    bool number_unsigned(number_unsigned_t number) override { return add(static_cast<double>(number)); }
    bool number_float(number_float_t number, const string_t&) override { return add(number); }
    bool string(string_t& text) override { return add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(ValueMap()); }
    bool start_array(std::size_t) override { return open(ValueList()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        m_key = std::move(name);
        return true;
    }
    // The parser's message is dropped because it may quote the text.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    bool add(Value value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (const auto list = m_open.back().as_list()) {
            list->push_back(std::move(value));
        } else {
            // The key is used before a nested object's own keys overwrite it. A repeated key takes
            // the last value.
            m_open.back().as_map()->insert_or_assign(m_key, std::move(value));
        }
        return true;
    }

    bool open(const Value& container) {
        // The copy in the parent and the one on the stack must share one container, since later
        // items are added through the stack's alone.
        add(container);
        m_open.push_back(container);
        // On refusal the container stays on the stack, so IsTooDeep still holds after the parse
        // ends.
        return !IsTooDeep();
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    Value m_root;
    std::vector<Value> m_open;
    std::string m_key;
};

/// Lets the caller see how far the parser has read.
class TextSource : public std::streambuf {
public:
    explicit TextSource(std::string_view text) {
        // The stream buffer wants a mutable pointer, but this is only a get area. The text is not
        // copied and must outlive the source.
        char* const start = const_cast<char*>(text.data());
        setg(start, start, start + text.size());
    }

    std::size_t Consumed() const { return gptr() - eback(); }
};

JsonResult failure(std::string_view text, std::size_t position, std::string_view reason) {
    const std::string_view before = text.substr(0, position);
    const std::size_t line_start = before.rfind('\n') + 1;
    return {nullptr,
            fmt::format("{} at line {}, column {}", reason, std::ranges::count(before, '\n') + 1,
                        position - line_start + 1),
            position};
}

}  // namespace

JsonResult Json::parse(std::string_view text) {
    // The parser would take a NUL for the end of the text.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return failure(text, nul, "Malformed JSON");
    TextSource source(text);
    std::istream stream(&source);
    ValueBuilder builder;
    if (nlohmann::json::sax_parse(stream, &builder)) return {std::move(builder.Root())};
    // The last byte read is the offending one, hence the minus 1; the maximum keeps empty text
    // from wrapping below zero.
    return failure(text, std::max<std::size_t>(source.Consumed(), 1) - 1,
                   builder.IsTooDeep() ? "JSON nested too deeply" : "Malformed JSON");
}

}  // namespace Engine
