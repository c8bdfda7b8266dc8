#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "ui/map/panels/widget_map_business_base.h"

namespace Engine {
class KitWidget;
}

namespace Trel {

class Currency;
class WidgetHint;

/// The amount that a truck carries, floating over it while the player is new.
class WidgetMapTransport : public WidgetMapBusinessBase {
public:
    static void describe(Engine::TypeInfo<WidgetMapTransport>& type);

    /// Null without a label.
    Node AnchorFlyoff() const;

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    void refresh() override;
    void update() override;

    /// What stands over the city's foot, drawn over the trucks, that a load keeps out from under by rising above it:
    /// the tip strip's card, under which lie the city tabs.
    static void keep_out_from_under(const Engine::Ref<Engine::KitWidget>& cover);
    static void forget_cover(const Engine::Ref<Engine::KitWidget>& cover);

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;
    /// Its pill steps out of sight while an amount that rises stands over it, so that the two figures never lie over
    /// each other; it shows again once the amount has gone by.
    void on_late_update() override;

private:
    /// How many frames of an arrow's bob the load keeps out of at once, so that it does not bob along with it.
    static constexpr std::size_t ARROW_FRAMES = 40;

    void on_business_maturation_changed_listener() { refresh(); }
    void on_currency_change_listener(Currency&, double, std::string_view) { refresh(); }
    struct Cover {
        Engine::Rect rect;
        /// Whether the load steps out above it only; else to the nearer side.
        bool is_above_only = false;
    };

    /// Moves the load up or down from its place over the truck, as far as it takes to clear what covers it there.
    void keep_clear();
    std::vector<Cover> covers();

    static inline std::vector<Engine::Ref<Engine::KitWidget>> s_covers;

    Label m_label_maturation_amount;
    /// The pill of the load, which moves out from under what covers it.
    Node m_display_bubble;
    /// The pill's written place.
    std::optional<Engine::Vec3> m_bubble_place;
    /// The hint whose arrow it last kept out of.
    Engine::Ref<WidgetHint> m_hint;
    /// Where the hint's arrow was drawn in the last frames.
    std::deque<Engine::Rect> m_arrow_rects;
};

}  // namespace Trel
