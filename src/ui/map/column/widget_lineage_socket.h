#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitScrollView;
class SpringPanel;
}  // namespace Engine

namespace Trel {

class BusinessSlot;
class WidgetBusinessSocket;
class WidgetMap;
class WidgetMapBusinessBase;

/// The column of one lineage on the map: a socket per business slot, the city backdrop, and a panel floating over
/// each socket. It plays the unlock of new businesses.
class WidgetLineageSocket : public WidgetBase {
public:
    using ScrollView = Engine::Ref<Engine::KitScrollView>;
    using Panel = Engine::Ref<WidgetMapBusinessBase>;
    using Socket = Engine::Ref<WidgetBusinessSocket>;

    static constexpr int MIN_WIDGET_BUSINESS_UNAVAILABLE_DISPLAY_AMOUNT = 2;

    /// A newly unlocked business has finished its unlock on the map.
    static inline Engine::Event<BusinessSlot&> on_business_unlock_complete_event;

    static void describe(Engine::TypeInfo<WidgetLineageSocket>& type);

    Engine::Task<> populate_async(Trel::WorldType world_type, Trel::LineageType lineage_type, ScrollView scroll_view,
                                  bool populate_widget_businesses);
    /// A newer call abandons an older one that still runs, and pools what that one had made.
    Engine::Task<> refresh_widget_businesses_async(bool create_widget_businesses, bool was_unlocked);
    void refresh_widget_business(BusinessSlot* business_slot);
    void show_unlock_fx(const BusinessSlot* business_slot);

    Socket get_widget_business_socket(const BusinessSlot* business_slot) const;
    Panel get_widget_map_business(const BusinessSlot* business_slot) const;
    /// Once the backdrop has loaded.
    Node TransformWidgetMap() const;
    const Node& AnchorScrollMaxY() const { return m_anchor_scroll_max_y; }
    Node get_scroll_min_anchor(bool ignore_locked) const;
    Engine::RoutineHandle scroll_to_business(const BusinessSlot* business_slot);

    Trel::WorldType WorldType() const { return m_world_type; }
    Trel::LineageType LineageType() const { return m_lineage_type; }
    const std::vector<Socket>& WidgetBusinessSockets() const { return m_widget_business_sockets; }
    const std::vector<Panel>& WidgetBusinesses() const { return m_widget_businesses; }
    const std::vector<BusinessSlot*>& BusinessSlotsNew() const { return m_business_slots_new; }
    /// Which template a slot's panel comes from; null for none.
    static Trel::ResourceID get_widget_business_resource_id(const BusinessSlot& slot);

    void refresh() override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

private:
    /// One rebuild's own panels and loads, so that an abandoned rebuild can give them back.
    struct Rebuild;

    Engine::Task<> rebuild_async(std::shared_ptr<Rebuild> rebuild, bool create_widget_businesses, bool was_unlocked,
                                 Engine::CancellationToken cancel_token);
    Engine::Task<> refresh_map_async();
    /// Pools the backdrop, loaded or loading, and starts the load of the one for the rank.
    Engine::AsyncHandle<> refresh_map_async_handle();
    Engine::Task<Panel> create_widget_business_async(BusinessSlot* slot, Socket socket,
                                                     std::shared_ptr<Rebuild> rebuild);
    Engine::Task<> replace_widget_business_async(BusinessSlot* slot, int index, std::shared_ptr<Rebuild> rebuild);
    void clear();
    void abandon_rebuild();
    void wire_flyoff_anchors();
    void start_unlock_sequence();
    Engine::Routine unlock_sequence_routine();
    Engine::Routine scroll_routine(Engine::Ref<Engine::SpringPanel> spring);

    // From the template
    std::vector<Socket> m_widget_business_sockets;
    Node m_anchor_map;
    Node m_anchor_scroll_max_y;
    float m_unlock_delay = 1;
    float m_scroll_target_offset = 300;

    // At run time
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    ScrollView m_scroll_view;
    Engine::LoadHandle<WidgetMap> m_widget_map_handle;
    std::vector<Panel> m_widget_businesses;
    std::vector<BusinessSlot*> m_business_slots_new;
    std::shared_ptr<Rebuild> m_rebuild;
    Engine::RoutineHandle m_scroll_routine, m_unlock_state_routine;
    Engine::Ref<Engine::SpringPanel> m_scroll_spring;
};

}  // namespace Trel
