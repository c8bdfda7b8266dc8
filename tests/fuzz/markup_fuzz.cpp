#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/animation/curve.h"
#include "engine/assets/catalogue/pack.h"
#include "engine/core/data/bytes.h"
#include "engine/core/markup.h"
#include "framework/foundation/text/xml_extensions.h"

using namespace Engine;

namespace {

bool same_shape(const Markup& left, const Markup& right) {
    if (left.tag != right.tag || left.attributes.size() != right.attributes.size() ||
        left.children.size() != right.children.size())
        return false;
    for (std::size_t index = 0; index < left.attributes.size(); ++index) {
        if (left.attributes[index].name != right.attributes[index].name ||
            left.attributes[index].value != right.attributes[index].value)
            return false;
    }
    for (std::size_t index = 0; index < left.children.size(); ++index) {
        if (!same_shape(left.children[index], right.children[index])) return false;
    }
    return true;
}

// A name that stays inside the folder it is joined to.
bool is_plain_relative(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

/// Content markup as a download or a pack may bring it: any text is read, or refused with `Error`. What is read is
/// written back to the same tree, a pack list names only files inside the cache, and a curve is sorted by time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = as_text({data, size});
    try {
        const Markup document = Markup::parse(text, "fuzz");
        const Markup again = Markup::parse(Ostrik::XmlExtensions::to_document(document), "again");
        if (!same_shape(document, again)) std::abort();
    } catch (const Error&) {
    }
    try {
        for (const Pack& pack : Pack::parse_list(text, "fuzz")) {
            if (!is_plain_relative(pack.FileName()) || pack.FileName().find('/') != std::string::npos) std::abort();
            for (const Pack::File& file : pack.files) {
                if (!is_plain_relative(file.name)) std::abort();
            }
        }
    } catch (const Error&) {
    }
    try {
        const Curve curve = Curve::parse(text);
        const auto keys = curve.Keys();
        for (std::size_t index = 1; index < keys.size(); ++index) {
            if (!(keys[index - 1].time <= keys[index].time)) std::abort();
        }
        for (const float time : {-1.0f, 0.0f, 0.5f, 1.0f, curve.Length(), curve.Length() * 2}) curve.evaluate(time);
    } catch (const Error&) {
    }
    return 0;
}
