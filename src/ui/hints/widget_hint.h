#pragma once

#include <optional>

#include "engine/core/event.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/guidance/hints/hint_type.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class Advisor;
class BusinessSlot;
class WidgetMapBusiness;

/// The arrow of one hint: it finds what its kind points at, follows it on screen, and goes as soon as that is gone.
class WidgetHint : public WidgetBase {
public:
    using Hint = Engine::Ref<WidgetHint>;

    /// What one request asks to point at.
    struct ShowData {
        Trel::HintType HintType = Trel::HintType::Invalid;
        Trel::BusinessSlot* BusinessSlot = nullptr;
        Trel::LineageType LineageType = Trel::LineageType::Invalid;
        Trel::Advisor* Advisor = nullptr;
    };

    static inline Engine::Event<Hint> on_widget_hint_show_event;
    static inline Engine::Event<Hint> on_widget_hint_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetHint>& type);
    /// The arrow that stands now: one hint shows at a time. Null while none does.
    static const Hint& Shown() { return s_shown; }

    void show(const ShowData& show_data);

    Trel::HintType HintType() const { return m_hint_type; }
    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    Trel::LineageType LineageType() const { return m_lineage_type; }
    Trel::Advisor* Advisor() const { return m_advisor; }
    const Node& Anchor() const { return m_anchor; }
    /// Where its arrow is drawn now, in screen pixels; empty while none of it shows.
    Engine::Rect ScreenRect() const;

    /// The target of the kind; null when there is none.
    Node get_anchor() const;
    /// Only while the map is up and the slot's panel is that of an unlocked business.
    static Engine::Ref<WidgetMapBusiness> get_widget_map_business(const Trel::BusinessSlot* slot);

    Node get_anchor_business_info() const;
    Node get_anchor_advisor_upgrade(AdvisorRarityType rarity) const;
    Node get_anchor_business_produce() const;
    Node get_anchor_business_unlock() const;
    Node get_anchor_business_upgrade() const;
    Node get_anchor_dismiss_ui() const;
    Node get_anchor_lineage() const;
    Node get_anchor_lucky_event() const;
    Node get_anchor_quest_claim() const;
    Node get_anchor_business_milestone() const;
    Node get_anchor_rank_up() const;
    Node get_anchor_trade() const;
    Node get_anchor_trade_available() const;
    Node get_anchor_unlock_lineage() const;

protected:
    void on_late_update() override;
    void on_dismiss_start() override;
    void on_show_start() override;
    void on_pause_listener() override;

private:
    static inline Hint s_shown;
    void follow_anchor();
    /// An arrow at something of the map's screen is drawn just over that screen, so that what rises from the city and
    /// beside its cards, and the bars, are drawn over it; any other is drawn at its template's depth, over the views.
    void take_depth();

    Node m_transform_prompt;
    /// Its template's depth, read before it first points at the map.
    std::optional<int> m_depth;
    Node m_anchor;
    Trel::HintType m_hint_type = Trel::HintType::Invalid;
    Trel::BusinessSlot* m_business_slot = nullptr;
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    Trel::Advisor* m_advisor = nullptr;
};

}  // namespace Trel
