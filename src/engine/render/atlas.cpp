/*
 * Resolves the names written in content into sprites: a picture with its border and the atlas it
 * came from. Reading an atlas only checks that its sources exist; get_sprite() fetches the picture
 * through Sprite::loose(). Text with a colon goes through an atlas, other text straight to
 * loose().
 */
#include "engine/render/atlas.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/render/texture.h"

namespace Engine {

void read_value(Insets& insets, const FieldInput& input) {
    std::vector<float> numbers;
    read_value(numbers, input);
    if (numbers.empty() || numbers.size() == 3 || numbers.size() > 4) input.fail("a border is 1, 2 or 4 numbers");
    // The index wraps round, so "4,8" gives left 4, top 8, right 4 and bottom 8. Three numbers
    // would wrap unevenly and are refused above.
    const auto at = [&](std::size_t edge) { return numbers[edge % numbers.size()]; };
    insets = {at(0), at(1), at(2), at(3)};
}

Sprite Sprite::loose(std::string_view name) {
    Sprite sprite{std::string(name), Picture::from_pictogram(name)};
    // A pictogram takes precedence over a texture of the same name.
    if (sprite || name.empty()) return sprite;
    if (const auto texture = Resources::load<Texture>(name)) sprite.picture = texture->Source();
    return sprite;
}

void Sprite::draw(Canvas& canvas, const Rect& rect, const Shade& shade) const {
    if (!picture) return;
    if (border == Insets{}) {
        canvas.draw_picture(*picture, rect, shade);
    } else {
        canvas.draw_sliced(*picture, border, rect, shade);
    }
}

void Sprite::read_field(const FieldInput& input) {
    // The first colon splits the text: "UI/Main:coin" asks the atlas "UI/Main" for "coin".
    const auto colon = input.text.find(':');
    if (colon == input.text.npos) {
        *this = loose(input.text);
    } else {
        Ref<Atlas> named;
        read_value(named, input.with_text(input.text.substr(0, colon)));
        *this = named ? named->get_sprite(input.text.substr(colon + 1)) : Sprite();
    }
    // Empty text is a valid way to say that there is no sprite.
    if (picture || input.text.empty()) return;
    input.fail(fmt::format("there is no sprite '{}' (write Atlas:name, a path under art/ or a pictogram)", input.text));
}

void Atlas::describe(TypeInfo<Atlas>& type) {
    type.base<DataAsset>()
        .field("folders", &Atlas::m_folders)
        .field("sprites", &Atlas::m_sources)
        .field("borders", &Atlas::m_borders);
}

void Atlas::Folder::read_field(const FieldInput& input) {
    paths = Texture::KIND.list(input.text);
    if (paths.empty()) input.fail(fmt::format("there are no pictures in art/{}", input.text));
}

void Atlas::Source::read_field(const FieldInput& input) {
    name = input.text;
    if (!Picture::from_pictogram(name) && !Texture::KIND.find_file(name)) {
        input.fail(fmt::format("'{}' is neither a pictogram nor a path under art/", name));
    }
}

void Atlas::on_create() {
    for (const Folder& folder : m_folders) {
        // try_emplace keeps what is there, so a sprite listed by hand beats a file of the same
        // name, and an earlier folder beats a later one. For "ui/coin" the name is "coin"; a path
        // without a slash is its own name.
        for (const std::string& path : folder.paths) m_sources.try_emplace(path.substr(path.rfind('/') + 1), path);
    }
}

Sprite Atlas::get_sprite(std::string_view name) {
    const auto source = m_sources.find(name);
    Sprite sprite = source != m_sources.end() ? Sprite::loose(source->second.name) : Sprite();
    // Name, atlas and border are filled in even where no picture was found, and the border is
    // looked up by the sprite's name, not by its source.
    sprite.name = name;
    sprite.atlas = this;
    if (const auto border = m_borders.find(name); border != m_borders.end()) sprite.border = border->second;
    return sprite;
}

std::vector<std::string> Atlas::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : m_sources) names.push_back(name);
    return names;
}

}  // namespace Engine
