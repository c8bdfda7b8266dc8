#include "engine/assets/catalogue/catalogue_index.h"

#include <algorithm>
#include <set>

#include "engine/assets/content_files.h"
#include "engine/core/console.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

std::vector<std::string> items_of(const Markup& element, std::string_view attribute) {
    auto items = split(element.require(attribute).value, ',');
    for (std::string& item : items) item = std::string(trim(item));
    return items;
}

}  // namespace

CatalogueIndex::CatalogueIndex() {
    read_groups();
    use_list(ContentFiles::read_text(fmt::format("packs/{}.xml", m_list_name)));
    m_cache_name = fmt::format("{}_{}.xml", m_list_name, m_list_hash.substr(0, 16));
    if (!Folders::IsOpen() || !Files::exists(Folders::Cache() / m_cache_name)) return;

    try {
        use_list(*Files::read_text(Folders::Cache() / m_cache_name));
    } catch (const Error& error) {
        Console::warning(fmt::format("Catalogue: the stored list of packs is not used: {}", error.what()));
    }
}

void CatalogueIndex::read_groups() {
    const Markup root = ContentFiles::read_markup("catalogue.xml");
    m_list_name = "catalog_" + root.require("version").value;
    for (const Markup& element : root.children) {
        const std::string& id = element.require("id").value;
        if (find_group(id)) throw ContentError(element.place, fmt::format("there are two groups '{}'", id));
        m_groups.push_back({id, items_of(element, "labels"), items_of(element, "files")});
    }
}

void CatalogueIndex::use_list(std::string_view text) {
    m_packs = Pack::parse_list(text, m_list_name + ".xml");
    m_list_hash = to_hex(Crypto::sha256(as_bytes(text)));
    m_pack_of_file.clear();
    for (size_t index = 0; index < m_packs.size(); ++index) {
        for (const Pack::File& file : m_packs[index].files) m_pack_of_file.emplace(file.name, index);
    }
}

void CatalogueIndex::adopt_list(std::string_view text) {
    use_list(text);
    if (Folders::IsOpen()) Files::write_atomic(Folders::Cache() / m_cache_name, text).or_log();
}

bool CatalogueIndex::has_label(std::string_view label) const {
    return std::ranges::any_of(m_groups, [&](const Group& group) { return is_labelled(&group, label); });
}

std::vector<Pack> CatalogueIndex::packs_with_label(std::string_view label) const {
    std::vector<Pack> packs;
    for (const Pack& pack : m_packs) {
        if (is_labelled(find_group(pack.group), label)) packs.push_back(pack);
    }
    return packs;
}

std::vector<std::string> CatalogueIndex::files_with_label(std::string_view label) const {
    const auto local = ContentFiles::list("");
    std::set<std::string> files(local.begin(), local.end());
    for (const auto& [file, pack] : m_pack_of_file) files.insert(file);
    std::erase_if(files, [&](const std::string& file) { return !is_labelled(group_of(file), label); });
    return {files.begin(), files.end()};
}

const Pack* CatalogueIndex::pack_of(const std::string& file) const {
    const auto found = m_pack_of_file.find(file);
    return found == m_pack_of_file.end() ? nullptr : &m_packs[found->second];
}

const CatalogueIndex::Group* CatalogueIndex::group_of(const std::string& file) const {
    if (const Pack* pack = pack_of(file)) return find_group(pack->group);
    const auto fits = [&](const std::string& pattern) { return matches_wildcard(file, pattern); };
    for (const Group& group : m_groups) {
        if (std::ranges::any_of(group.patterns, fits)) return &group;
    }
    return nullptr;
}

const CatalogueIndex::Group* CatalogueIndex::find_group(std::string_view id) const {
    const auto found = std::ranges::find(m_groups, id, &Group::id);
    return found == m_groups.end() ? nullptr : &*found;
}

bool CatalogueIndex::is_labelled(const Group* group, std::string_view label) {
    return group && std::ranges::count(group->labels, label) > 0;
}

}  // namespace Engine
