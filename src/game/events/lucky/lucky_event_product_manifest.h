#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/foundation/runtime/validation_scriptable.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

/// How many products the lucky events and pitches may show, and the atlases of their icons.
class LuckyEventProductManifest : public Ostrik::ValidationScriptable {
public:
    static void describe(Engine::TypeInfo<LuckyEventProductManifest>& type);

    int ProductCount() const { return m_product_count; }
    const std::vector<ResourceID>& AtlasIDs() const { return m_atlases_ids; }

private:
    int m_product_count = 160;
    std::vector<ResourceID> m_atlases_ids;
};

/// A product and what investors say of it, for content that carries it.
class LuckyEventProductData {
public:
    static void describe(Engine::TypeInfo<LuckyEventProductData>& type);

    const std::string& ProductID() const { return m_product_id; }
    std::array<std::string, 5> Phrases() const {
        return {m_phrase_00, m_phrase_01, m_phrase_02, m_phrase_03, m_phrase_04};
    }

private:
    std::string m_product_id;
    std::string m_phrase_00, m_phrase_01, m_phrase_02, m_phrase_03, m_phrase_04;
};

}  // namespace Trel
