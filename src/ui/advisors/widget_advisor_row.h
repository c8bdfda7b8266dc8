#pragma once

#include <array>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/async/cancellation.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
}

namespace Trel {

class Advisor;
class WidgetAdvisor;

/// Three advisor cards side by side. It fills them only while it is on the screen.
class WidgetAdvisorRow : public WidgetBase {
public:
    static constexpr Engine::Vec3 SPAWN_POINT{0, 10000, 0};

    static void describe(Engine::TypeInfo<WidgetAdvisorRow>& type);

    /// Exactly three; none past the end of a list.
    const std::array<Trel::Advisor*, 3>& Advisors() const { return m_advisors; }
    const Engine::CancellationSource& CancellationSourcePoolWidgets() const { return m_cancellation_source_pool; }

    void set_advisors(const std::array<Trel::Advisor*, 3>& advisors);
    Engine::Task<> populate_async();
    /// Fills the cards when it has just come on screen, and gives them back when it has just left.
    Engine::Task<> populate_if_visible_async();
    Engine::Ref<WidgetAdvisor> get_widget_advisor(const Trel::Advisor* advisor) const;
    void return_to_pool_widgets();
    void return_to_pool(bool send_to_recycling = true) override;

protected:
    void on_update() override;

private:
    int m_columns = 3;
    Engine::Ref<Engine::KitGrid> m_grid;
    Trel::ResourceID m_resource_id_widget_advisor;

    std::array<Trel::Advisor*, 3> m_advisors{};
    Engine::CancellationSource m_cancellation_source_pool;
    std::vector<Engine::LoadHandle<WidgetAdvisor>> m_widget_advisor_handles;
    bool m_is_visible = false;
    bool m_is_populating = false;
};

}  // namespace Trel
