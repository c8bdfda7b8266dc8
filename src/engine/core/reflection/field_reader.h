#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/named_enum.h"
#include "engine/core/reflection/type.h"

namespace Engine {

/// How a field of type `T` is read from content. A class of the game chooses one of three ways:
///  - `static void describe(TypeInfo<T>&)`: a record, written as an element;
///  - a constructor from `std::string`: a name or an id, written as text;
///  - `void read_field(const FieldInput&)`: any other form.
/// Types that cannot be changed get an overload of `read_value` in their own namespace.
template <class T>
concept ReadsItself = requires(T value, const FieldInput& input) { value.read_field(input); };

template <class T>
concept Record = !ReadsItself<T> && requires { &T::describe; };

template <class T>
concept LoadableAsset = requires { T::KIND; };

void read_value(bool& value, const FieldInput& input);
void read_value(std::int64_t& value, const FieldInput& input);
void read_value(double& value, const FieldInput& input);
void read_value(float& value, const FieldInput& input);
void read_value(std::string& value, const FieldInput& input);

/// "x,y", or one number for both.
void read_value(Vec2& value, const FieldInput& input);

/// "x,y,z"; "x,y" keeps z.
void read_value(Vec3& value, const FieldInput& input);

/// "x,y,width,height".
void read_value(Rect& value, const FieldInput& input);

/// A palette name or "RRGGBB[AA]", optionally followed by "/alpha": "Ink/0.4".
void read_value(Color& value, const FieldInput& input);

int read_enum(const EnumTable& table, const std::type_info& type, const FieldInput& input);
void read_record(Instance record, const FieldInput& input);

/// The class that an element's tag names, or `base` itself when the tag names none that derives from it.
const Type& choose_class(const Type& base, const FieldInput& input);

/// `input.items()`, which must be `count`.
std::vector<FieldInput> exact_items(const FieldInput& input, std::size_t count);

template <std::integral T>
void read_value(T& value, const FieldInput& input) {
    std::int64_t wide = 0;
    read_value(wide, input);
    if (!std::in_range<T>(wide)) input.fail(fmt::format("{} is out of range", wide));
    value = static_cast<T>(wide);
}

template <NamedEnum T>
void read_value(T& value, const FieldInput& input) {
    value = static_cast<T>(read_enum(EnumTable::of<T>(), typeid(T), input));
}

template <ReadsItself T>
void read_value(T& value, const FieldInput& input) {
    value.read_field(input);
}

template <Record T>
void read_value(T& value, const FieldInput& input) {
    read_record({&Types::of<T>(), &value}, input);
}

template <class T>
    requires(!ReadsItself<T> && !Record<T> && !std::is_aggregate_v<T> && std::constructible_from<T, std::string>)
void read_value(T& value, const FieldInput& input) {
    value = T(std::string(input.text));
}

/// An asset by its path, or a scene object or component by its path in the same template. Empty text is null.
template <class T>
void read_value(Ref<T>& value, const FieldInput& input) {
    value = nullptr;
    if (input.text.empty()) return;
    if constexpr (LoadableAsset<T>) {
        value = dynamic_cast<T*>(&T::KIND.require(input));
        if (!value) input.fail(fmt::format("'{}' is no {}", input.text, short_type_name(typeid(T))));
    } else {
        input.context.link(input, std::string(short_type_name(typeid(T))), [&value](Object& candidate) {
            value = dynamic_cast<T*>(&candidate);
            return static_cast<bool>(value);
        });
    }
}

/// A record of the class that the element's tag names.
template <class T>
void read_value(std::shared_ptr<T>& value, const FieldInput& input) {
    const Type& type = choose_class(Types::of<T>(), input);
    value = type.create<T>();
    if constexpr (std::is_polymorphic_v<T>) {
        read_record({&type, dynamic_cast<void*>(value.get())}, input);
    } else {
        read_record({&Types::of<T>(), value.get()}, input);
    }
}

// The containers read their entries in place, since links are filled in later.

template <class T>
void read_value(std::optional<T>& value, const FieldInput& input) {
    read_value(value.emplace(), input);
}

template <class T>
void read_value(std::vector<T>& values, const FieldInput& input) {
    const auto items = input.items();
    values.clear();
    values.resize(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        if constexpr (std::same_as<T, bool>) {
            bool flag = false;
            read_value(flag, items[index]);
            values[index] = flag;
        } else {
            read_value(values[index], items[index]);
        }
    }
}

template <class T, std::size_t COUNT>
void read_value(std::array<T, COUNT>& values, const FieldInput& input) {
    const auto items = exact_items(input, COUNT);
    for (std::size_t index = 0; index < COUNT; ++index) read_value(values[index], items[index]);
}

/// One child element for each entry, with a `key` attribute.
template <class Key, class T, class Less>
void read_value(std::map<Key, T, Less>& values, const FieldInput& input) {
    values.clear();
    for (const FieldInput& item : input.items()) {
        if (!item.element) item.fail("a map is written as elements with a 'key'");
        Key key{};
        read_value(key, FieldInput::of(item.element->require("key"), input.context));
        const auto [entry, is_new] = values.try_emplace(key);
        if (!is_new) item.fail("this key is given twice");

        Markup rest = *item.element;
        std::erase_if(rest.attributes, [](const auto& attribute) { return attribute.name == "key"; });
        read_value(entry->second, FieldInput::of(rest, input.context));
    }
}

/// Points the references inside a copied value at the clone.
template <class T>
void relink_value(T& value, const Relink& twin_of) {
    if constexpr (requires { value.relink(twin_of); }) {
        value.relink(twin_of);
    } else if constexpr (IS_REF<T>) {
        if (auto* object = dynamic_cast<Object*>(value.get())) {
            value = dynamic_cast<decltype(value.get())>(twin_of(object));
        }
    } else if constexpr (Record<T>) {
        const Instance record{&Types::of<T>(), &value};
        for (const Field* field : record.type->Fields()) field->relink(record, twin_of);
    } else if constexpr (requires {
                             requires std::is_class_v<typename T::value_type>;
                             value.front();
                         }) {
        for (auto& entry : value) relink_value(entry, twin_of);
    }
}

}  // namespace Engine
