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

/// The amount that a truck carries, floating over it while the player is new.
class WidgetMapTransport : public WidgetMapBusinessBase {
public:
    static void describe(Engine::TypeInfo<WidgetMapTransport>& type);

    /// Null without a label.
    Node AnchorFlyoff() const;

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    void refresh() override;
    void update() override;

    /// What stands over the city's foot, drawn over the trucks, that a load keeps out from under by rising above it,
    /// and under which it is out of sight while its truck drives behind it: the tip strip's card and the bar of the
    /// city's tabs.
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
        enum class Kind {
            /// It stands at the city's foot: the load rises above it, and is out of sight while its truck is behind it.
            Foot,
            /// An arrow's way: the load steps to the nearer side of it.
            Aside,
            /// A card drawn over the road: the load is out of sight while any of it lies under the card.
            Over,
        };
        Engine::Rect rect;
        Kind kind = Kind::Foot;
    };

    /// Moves the load up or down from its place over the truck, as far as it takes to clear what covers it there; where
    /// it cannot, it is out of sight.
    void keep_clear();
    std::vector<Cover> covers();
    /// Where the arrows of the hint and of the lesson shown are drawn now.
    static std::vector<Engine::Rect> arrows_now();
    /// The cards of the businesses, drawn over the trucks and their loads in the map's panel, and a lesson's card.
    void add_cards(std::vector<Cover>& found) const;
    /// Where the arrows of a hint or of a lesson were drawn in the last frames, each its own way.
    struct Ways {
        const void* of = nullptr;
        std::deque<std::vector<Engine::Rect>> frames;

        /// Takes this frame's arrows of `owner`, and adds the way of each over the last frames to `found`. Other
        /// arrows, or another number of them, start their ways afresh.
        void add(std::vector<Cover>& found, const void* owner, std::vector<Engine::Rect> arrows);
    };

    static inline std::vector<Engine::Ref<Engine::KitWidget>> s_covers;

    Label m_label_maturation_amount;
    /// The pill of the load, which moves out from under what covers it.
    Node m_display_bubble;
    /// The pill's written place.
    std::optional<Engine::Vec3> m_bubble_place;
    Ways m_arrows;
    /// Whether the pill is out of sight under what is drawn over it.
    bool m_is_covered = false;
};

}  // namespace Trel
