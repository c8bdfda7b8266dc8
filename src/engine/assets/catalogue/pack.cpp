/*
 * Reads a list of packs from markup and checks downloaded bytes against it. Names are held to
 * plain characters because they become parts of file paths, while sizes and hashes decide later
 * whether contents match. A list is taken whole or not at all, as the first bad entry throws.
 */
#include "engine/assets/catalogue/pack.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/markup.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"

namespace Engine {
namespace {

constexpr size_t MAX_PACK_BYTES = 256 << 20;

// The leading dot rules out ".." and hidden names; slashes, backslashes and colons are not among
// the characters allowed.
bool is_plain_step(const std::string& step) {
    const auto is_plain = [](char c) { return is_ascii_letter(c) || is_ascii_digit(c) || contains("_-. ", {&c, 1}); };
    return !step.empty() && step[0] != '.' && std::ranges::all_of(step, is_plain);
}

std::string read_word(const Markup& element, std::string_view name) {
    const auto& word = element.require(name);
    if (!is_plain_step(word.value) || contains(word.value, " ")) {
        throw ContentError(word.place, fmt::format("'{}' cannot be part of a file name", word.value));
    }
    return word.value;
}

Pack::File read_file(const Markup& element) {
    const auto& name = element.require("name");
    if (!std::ranges::all_of(split(name.value, '/'), is_plain_step)) {
        throw ContentError(name.place, fmt::format("'{}' is no plain relative path", name.value));
    }
    // Text that is no number becomes -1 and is refused along with negative sizes, before the cast
    // to an unsigned type could make a huge count of it.
    const int size = parse_int(element.require("size").value).value_or(-1);
    if (size < 0) throw ContentError(element.place, "the size is no count of bytes");
    return {name.value, static_cast<size_t>(size), element.require("sha256").value};
}

}  // namespace

bool Pack::File::is_matched_by(ByteView contents) const {
    // The hash is compared as text, so the list must write its letters in the case that to_hex
    // uses.
    return contents.size() == size && to_hex(Crypto::sha256(contents)) == sha256;
}

std::vector<Pack> Pack::parse_list(std::string_view text, std::string file_name) {
    const Markup list = Markup::parse(text, std::move(file_name));
    if (list.tag != "Packs") throw ContentError(list.place, "expected <Packs>");

    std::vector<Pack> packs;
    for (const Markup& element : list.children) {
        Pack pack{read_word(element, "group"), read_word(element, "version")};
        for (const Markup& file : element.children) pack.files.push_back(read_file(file));
        if (pack.Size() > MAX_PACK_BYTES) throw ContentError(element.place, "the pack is too large");
        // This pack is not in the list yet, so only earlier ones are counted and the second entry
        // of a group throws.
        if (std::ranges::count(packs, pack.group, &Pack::group) > 0) {
            throw ContentError(element.place, fmt::format("group '{}' has two packs", pack.group));
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

std::string Pack::FileName() const {
    // Group "ui" in version "7" gives "ui_assets_all_7.bundle".
    return fmt::format("{}_assets_all_{}.bundle", group, version);
}

size_t Pack::Size() const {
    size_t size = 0;
    for (const File& file : files) size += file.size;
    return size;
}

bool Pack::is_matched_by(ByteView contents) const {
    // Equal totals ensure that each slice below lies within the contents. Files of 3 and 5 bytes
    // need 8: the first check takes bytes 0 to 2, the second 3 to 7.
    if (contents.size() != Size()) return false;
    for (const File& file : files) {
        if (!file.is_matched_by(contents.first(file.size))) return false;
        contents = contents.subspan(file.size);
    }
    return true;
}

}  // namespace Engine
