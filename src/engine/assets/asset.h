#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class Asset;
struct FieldInput;

/// Where the assets of one kind lie and how they are made. An asset's key is its path plus the kind's extension, and
/// its file is folder + path + suffix: the key "Map/Tree.png" is the file "art/Map/Tree.svg".
struct AssetKind {
    struct Place {
        std::string_view folder;
        std::string_view suffix;
    };

    /// The content file of the asset at `path`, if there is one.
    std::optional<std::string> find_file(std::string_view path) const;

    /// The paths of all assets of this kind below `folder`.
    std::vector<std::string> list(std::string_view folder = {}) const;

    /// The asset at the path `input.text`; fails there when it is missing.
    Asset& require(const FieldInput& input) const;

    std::string_view extension;
    std::vector<Place> places;
    /// Throws when the content file is faulty.
    std::shared_ptr<Asset> (*make)(const std::string& file);
};

/// Something loaded from content. Each class that can be loaded has, or inherits, a `static const AssetKind KIND`.
class Asset : public Object {
public:
    /// The last step of its path.
    const std::string& Name() const override { return m_name; }
    const std::string& AssetPath() const { return m_path; }
    void set_asset_path(std::string_view path);

protected:
    friend class Resources;

    /// Once it is named and can be found.
    virtual void on_loaded() {}

private:
    std::string m_path;
    std::string m_name;
};

/// An object of any described class, written as one XML element under data/. The element's tag is the class.
class DataAsset : public Asset {
public:
    static const AssetKind KIND;

    static void describe(TypeInfo<DataAsset>&) {}

protected:
    /// In this order, once the fields are set.
    virtual void on_create() {}
    virtual void on_enable() {}

private:
    void on_loaded() final;
};

/// The text of a .txt, .json, .csv, .rcfg or .bytes file under data/ or text/.
class TextAsset : public Asset {
public:
    static const AssetKind KIND;

    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace Engine
