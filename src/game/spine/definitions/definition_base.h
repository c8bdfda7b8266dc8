#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/spine/collections/sorting_helper.h"
#include "game/spine/definitions/unique.h"

namespace Trel {

/// A row of authored data. Rows lie inside the managers' assets, which stay loaded, so a plain pointer to one is safe.
class DefinitionBase : public ISortable, public IUnique {
public:
    static void describe(Engine::TypeInfo<DefinitionBase>& type);

    const std::string& UniqueID() const override { return m_unique_id; }
    const std::string& EditorDisplayName() const final { return m_editor_display_name; }
    const std::string& ClassName() const;

    /// Every row that the player sees has its own.
    virtual std::string DisplayName() const;
    virtual bool IsUnique() const { return true; }

    int SortOrder() const override { return m_sort_order; }
    int sort_int(SortType sort_type) const override;
    std::string sort_string(SortType sort_type) const override;

protected:
    std::string m_unique_id;
    std::string m_editor_display_name;
    int m_sort_order = 0;
};

}  // namespace Trel
