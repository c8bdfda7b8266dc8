/*
 * Declares a section of the advisor collection, which keeps its advisors, its measured heights and
 * the handles of its rows. The heights and the list describe the latest populate, while the rows
 * arrive later, so a reader may see the full height before the rows exist.
 */
#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "engine/async/cancellation.h"
#include "engine/core/named_enum.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
}

namespace Trel {

class Advisor;
class WidgetAdvisor;
class WidgetAdvisorRow;

ENGINE_ENUM(AdvisorGridDisplayType, Invalid = -1, Owned = 0, ToBeFound = 1, Locked = 2);

/// One section of the advisor collection: a header and rows of three cards.
class WidgetAdvisorGrid : public WidgetBase {
public:
    using DisplayType = AdvisorGridDisplayType;

    // Must equal the size of the array a row takes. The fill loop copies three advisors per row
    // but steps by this number, so 4 would skip one advisor per row and 2 would show one twice.
    static constexpr int COLUMN_LIMIT = 3;

    static void describe(Engine::TypeInfo<WidgetAdvisorGrid>& type);

    const std::vector<Trel::Advisor*>& Advisors() const { return m_advisors; }
    float HeaderHeight() const { return m_header_height; }
    float GridHeight() const { return m_grid_height; }
    const Node& TransformHeader() const { return m_transform_header; }
    const Engine::Ref<Engine::KitGrid>& Grid() const { return m_grid; }
    const Engine::CancellationSource& CancellationSourcePoolWidgets() const { return m_cancellation_source_pool; }
    std::vector<Engine::Ref<WidgetAdvisorRow>> Rows() const;

    Engine::Task<> populate_async(DisplayType display_type, std::vector<Trel::Advisor*> advisors);
    Engine::Ref<WidgetAdvisor> get_widget_advisor(const Trel::Advisor* advisor) const;
    void return_to_pool_widgets();
    void return_to_pool(bool send_to_recycling = true) override;

private:
    Label m_label_header;
    Engine::Ref<Engine::KitGrid> m_grid;
    Trel::ResourceID m_resource_id_widget_advisor_row;
    std::vector<Node> m_displays;
    Node m_transform_header;

    // The pointers are borrowed, so the advisors must outlive the section's use of them.
    std::vector<Trel::Advisor*> m_advisors;
    float m_header_height = 0;
    float m_grid_height = 0;
    Engine::CancellationSource m_cancellation_source_pool;
    // Holds rows still loading as well as finished ones, so check a handle's status before using
    // its result.
    std::vector<Engine::LoadHandle<WidgetAdvisorRow>> m_widget_rows;
};

}  // namespace Trel
