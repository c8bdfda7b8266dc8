#pragma once

#include "engine/assets/asset.h"
#include "engine/render/canvas.h"
#include "engine/render/picture.h"

namespace Engine {

/// A picture as an asset: the key "X.png" is the file art/X.svg.
class Texture : public Asset {
public:
    static const AssetKind KIND;

    explicit Texture(std::shared_ptr<const Picture> picture) : m_size(deref(picture).Size()), m_picture(picture) {}

    /// In design pixels.
    Vec2 Size() const { return m_size; }
    int Width() const { return static_cast<int>(m_size.x); }
    int Height() const { return static_cast<int>(m_size.y); }

    /// Null for a render texture.
    const std::shared_ptr<const Picture>& Source() const { return m_picture; }

    virtual void draw(Canvas& canvas, const Rect& rect, const Shade& shade = {}) const;

protected:
    explicit Texture(Vec2 size) : m_size(size) {}

private:
    Vec2 m_size;
    std::shared_ptr<const Picture> m_picture;
};

/// What a camera saw. It keeps the drawing calls and no pixels, so it is sharp at any size and free until shown.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(Vec2 size) : Texture(size) {}

    void set_contents(std::shared_ptr<const Recording> contents) { m_contents = std::move(contents); }
    void discard_contents() { m_contents = nullptr; }
    /// Takes what `other` shows now, and keeps it when that is drawn into again.
    void copy_from(const RenderTexture& other) { m_contents = other.m_contents; }

    void draw(Canvas& canvas, const Rect& rect, const Shade& shade = {}) const override;

private:
    std::shared_ptr<const Recording> m_contents;
};

}  // namespace Engine
