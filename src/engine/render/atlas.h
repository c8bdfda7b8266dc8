#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "engine/render/canvas.h"
#include "engine/render/picture.h"

namespace Engine {

class Atlas;

/// "all", "x,y" or "left,top,right,bottom".
void read_value(Insets& insets, const FieldInput& input);

/// A picture by name. In content: "Path/Of/Atlas:name", the path of a texture, or a pictogram.
struct Sprite {
    /// A texture's path or a pictogram; without a picture when it is neither.
    static Sprite loose(std::string_view name);

    explicit operator bool() const { return picture != nullptr; }
    Vec2 Size() const { return picture ? picture->Size() : Vec2(0); }

    /// Sliced when it has a border.
    void draw(Canvas& canvas, const Rect& rect, const Shade& shade = {}) const;
    void read_field(const FieldInput& input);

    std::string name;
    std::shared_ptr<const Picture> picture;
    Insets border;
    Ref<Atlas> atlas;
};

/// A named set of sprites: every file of some folders under art/ by its own name, and others listed one by one.
class Atlas : public DataAsset {
public:
    static void describe(TypeInfo<Atlas>& type);

    bool has_sprite(std::string_view name) const { return m_sources.contains(name); }
    /// Without a picture when the atlas has no such name.
    Sprite get_sprite(std::string_view name);
    std::vector<std::string> SpriteNames() const;

    /// Design pixels to one of its own.
    float PixelSize() const { return 1; }

protected:
    void on_create() override;

private:
    struct Folder {
        std::vector<std::string> paths;
        void read_field(const FieldInput& input);
    };
    /// A texture's path or a pictogram, which is loaded on first use.
    struct Source {
        std::string name;
        void read_field(const FieldInput& input);
    };

    std::vector<Folder> m_folders;
    std::map<std::string, Source, std::less<>> m_sources;
    std::map<std::string, Insets, std::less<>> m_borders;
};

}  // namespace Engine
