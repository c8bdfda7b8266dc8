#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalogue/pack.h"

namespace Engine {

/// Which files have which labels, and which are downloaded: catalogue.xml and the list of packs built from it.
class CatalogueIndex {
public:
    /// Throws when either is missing or faulty.
    CatalogueIndex();

    /// "catalog_<version>": with ".xml" the list of packs, and with ".hash" its SHA-256.
    const std::string& ListName() const { return m_list_name; }
    const std::string& ListHash() const { return m_list_hash; }

    /// Uses a list from the server, from now on and in later runs. Throws for a faulty one, and then changes nothing.
    void adopt_list(std::string_view text);

    const std::vector<Pack>& Packs() const { return m_packs; }
    bool has_label(std::string_view label) const;
    std::vector<Pack> packs_with_label(std::string_view label) const;
    /// Sorted, and whether or not they are on the device.
    std::vector<std::string> files_with_label(std::string_view label) const;
    /// Null for a file that is not downloaded.
    const Pack* pack_of(const std::string& file) const;

private:
    struct Group {
        std::string id;
        std::vector<std::string> labels;
        std::vector<std::string> patterns;
    };

    void read_groups();
    void use_list(std::string_view text);
    const Group* group_of(const std::string& file) const;
    const Group* find_group(std::string_view id) const;
    static bool is_labelled(const Group* group, std::string_view label);

    std::vector<Group> m_groups;
    std::vector<Pack> m_packs;
    std::map<std::string, size_t> m_pack_of_file;
    std::string m_list_name;
    std::string m_list_hash;
    /// Holds the hash of the shipped list, so that a new build never takes up what an older one adopted.
    std::string m_cache_name;
};

}  // namespace Engine
