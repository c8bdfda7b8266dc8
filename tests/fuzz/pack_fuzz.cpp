#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/animation/animation_clip.h"
#include "engine/animation/video_player.h"
#include "engine/assets/catalogue/catalogue.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/assets/template_expansion.h"
#include "engine/core/data/bytes.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/settings.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "fuzz/fuzz_program.h"
#include "support/frames.h"
#include "support/test_server.h"

using namespace Engine;

namespace {

/// Where the files of a pack under test are put, before every other content folder.
const Path& content_root() {
    static const Path s_root = [] {
        const Path root = Fuzz::run_folder() / "content";
        Files::create_folder(root).or_throw();
        ContentFiles::add_root(root);
        return root;
    }();
    return s_root;
}

void put(const std::string& name, std::string_view text) {
    Files::write(content_root() / name, text).or_throw();
}

/// The content server, answering with what the input says.
Testing::TestServer& server() {
    static auto* s_server = [] {
        auto* server = new Testing::TestServer();
        Settings::set("content.url", server->url("/"));
        return server;
    }();
    return *s_server;
}

void read_clip(std::string_view text) {
    const AnimationClip clip(Markup::parse(text, "clips/fuzz.xml"));
    const auto& events = clip.Events();
    if (!std::ranges::is_sorted(events, {}, &ClipEvent::time)) std::abort();
    for (const ClipTrack& track : clip.Tracks()) {
        for (const float time : {0.0f, clip.Length() / 2, clip.Length(), -1.0f}) {
            if (track.to_value) track.value_at(time);
        }
    }
}

void read_template(std::string_view text) {
    const Markup source = Markup::parse(text, "views/fuzz.xml");
    const Markup expanded = expand_template(source);
    // What is written out holds nothing left to expand.
    const Markup again = expand_template(expanded);
    if (again.children.size() != expanded.children.size()) std::abort();
    const Template view(source);
    view.instantiate_inactive()->destroy_now();
}

void read_asset(const AssetKind& kind, const std::string& file, std::string_view text) {
    put(file, text);
    kind.make(file);
}

void read_picture(ByteView bytes) {
    if (bytes.size() < 2) return;
    const auto picture = Picture::from_svg(std::string(as_text(bytes.subspan(2))));
    const Bitmap bitmap = picture->rasterise(1 + bytes[0] % 48, 1 + bytes[1] % 48);
    (void)bitmap;
}

/// The catalogue, which ships an empty list of packs, then the server's hash of its list and the list, apart at NUL
/// bytes. A hash of "=" is the list's own.
void read_catalogue(std::string_view text) {
    const auto parts = split(text, '\0');
    const std::string catalogue = parts.empty() ? std::string() : parts[0];
    const std::string list = parts.size() > 2 ? parts[2] : std::string("<Packs/>");
    std::string hash = parts.size() > 1 ? parts[1] : std::string();
    if (hash == "=") hash = to_hex(Crypto::sha256(as_bytes(list)));

    put("catalogue.xml", catalogue);
    try {
        const std::string version = Markup::parse(catalogue, "catalogue.xml").require("version").value;
        const bool is_plain = !version.empty() && std::ranges::all_of(version, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
        });
        if (is_plain && version.find("..") == std::string::npos) put("packs/catalog_" + version + ".xml", "<Packs/>");
    } catch (const Error&) {
    }
    server().answer("/*.hash", {.body = hash});
    server().answer("/*.xml", {.body = list});

    const auto opened = Catalogue::initialise();
    Testing::finish_pending_work();
    if (!opened.IsDone()) std::abort();
    if (opened.Status() != OperationStatus::Succeeded) return;
    const auto updated = Catalogue::update();
    Testing::finish_pending_work();
    if (!updated.IsDone()) std::abort();
}

}  // namespace

/// What a downloaded pack may hold, chosen by the first byte: an animation clip, a template (expanded, then made
/// inactive), a material, a video, an SVG picture drawn at a small size, and the catalogue with the server's
/// answers to an update. Anything may be refused with `Error`; nothing may crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Fuzz::start_program();
        content_root();
        return true;
    }();
    (void)s_ready;
    if (size == 0) return 0;
    const ByteView bytes(data + 1, size - 1);
    const std::string_view text = as_text(bytes);
    try {
        switch (data[0] % 6) {
            case 0: read_clip(text); break;
            case 1: read_template(text); break;
            case 2: read_asset(Material::KIND, "materials/Fuzz.xml", text); break;
            case 3: read_asset(VideoClip::KIND, "videos/Fuzz.xml", text); break;
            case 4: read_picture(bytes); break;
            default: read_catalogue(text); break;
        }
    } catch (const Error&) {
    }
    return 0;
}
