#pragma once

#include <string>
#include <string_view>

#include "engine/core/data/ordered_map.h"
#include "engine/core/markup.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Ostrik {

/// Writes an int, float, double, bool or text as one element that is named after its type.
template <class T>
class XmlSerializer {
public:
    static Engine::Markup write(const T& value) {
        Engine::Markup element{.tag = std::string(Tag())};
        if constexpr (std::is_same_v<T, bool>) element.text = value ? "true" : "false";
        if constexpr (std::is_same_v<T, int>) element.text = std::to_string(value);
        if constexpr (std::is_floating_point_v<T>) element.text = Engine::shortest_text(value);
        if constexpr (std::is_same_v<T, std::string>) element.text = value;
        // A reader trims an element's text, but not an attribute.
        if (Engine::trim(element.text) != element.text) element.set({UNTRIMMED, std::exchange(element.text, {})});
        return element;
    }

    static T read(const Engine::Markup& element) {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, bool>) value = Engine::parse_bool(element.text);
        if constexpr (std::is_same_v<T, int>) value = Engine::parse_int(element.text);
        if constexpr (std::is_same_v<T, float>) value = Engine::parse_float(element.text);
        if constexpr (std::is_same_v<T, double>) value = Engine::parse_double(element.text);
        if constexpr (std::is_same_v<T, std::string>)
            value = element.find(UNTRIMMED) ? element.value_of(UNTRIMMED) : element.text;
        if (element.tag != Tag() || !value) throw Engine::FormatError("Expected a valid <" + std::string(Tag()) + ">.");
        return *value;
    }

private:
    static constexpr const char* UNTRIMMED = "text";

    static constexpr std::string_view Tag() {
        if constexpr (std::is_same_v<T, bool>) return "boolean";
        if constexpr (std::is_same_v<T, int>) return "int";
        if constexpr (std::is_same_v<T, float>) return "float";
        if constexpr (std::is_same_v<T, double>) return "double";
        if constexpr (std::is_same_v<T, std::string>) return "string";
    }
};

/// A map that stores its entries in its owner's XML element. A `Comparer` tells whether two keys are the same.
template <class TKey, class TVal, class Comparer = std::equal_to<>, class Hash = Engine::KeyHash<TKey>>
class XMLSerializableDictionary : public Engine::OrderedMap<TKey, TVal, Hash, Comparer> {
    using Base = Engine::OrderedMap<TKey, TVal, Hash, Comparer>;

public:
    static constexpr const char* ItemNodeName = "Item";
    static constexpr const char* KeyNodeName = "Key";
    static constexpr const char* ValueNodeName = "Value";

    XMLSerializableDictionary() = default;
    explicit XMLSerializableDictionary(Comparer comparer) : Base(0, {}, comparer) {}
    explicit XMLSerializableDictionary(std::size_t capacity, Comparer comparer = {}) : Base(capacity, {}, comparer) {}
    explicit XMLSerializableDictionary(const Engine::OrderedMap<TKey, TVal>& source, Comparer comparer = {})
        : Base(source.size(), {}, comparer) {
        for (const auto& [key, value] : source) add(key, value);
    }

    void write(Engine::Markup& owner) const {
        for (const auto& [key, value] : *this) {
            owner.children.push_back(
                {.tag = ItemNodeName,
                 .children = {{.tag = KeyNodeName, .children = {XmlSerializer<TKey>::write(key)}},
                              {.tag = ValueNodeName, .children = {XmlSerializer<TVal>::write(value)}}}});
        }
    }

    /// Adds to what the map holds. Throws FormatError for a malformed entry, ArgumentError for a key that is taken.
    void read(const Engine::Markup& owner) {
        for (const Engine::Markup& item : owner.children) {
            const auto& parts = children_of(item, ItemNodeName, 2);
            add(XmlSerializer<TKey>::read(children_of(parts[0], KeyNodeName, 1)[0]),
                XmlSerializer<TVal>::read(children_of(parts[1], ValueNodeName, 1)[0]));
        }
    }

private:
    void add(const TKey& key, const TVal& value) {
        if (!this->try_emplace(key, value).second) throw Engine::ArgumentError("The map already holds this key.");
    }

    static const std::vector<Engine::Markup>& children_of(const Engine::Markup& element, std::string_view tag,
                                                          std::size_t count) {
        if (element.tag == tag && element.children.size() == count) return element.children;
        throw Engine::FormatError("Error in Deserialization of Dictionary");
    }
};

}  // namespace Ostrik
