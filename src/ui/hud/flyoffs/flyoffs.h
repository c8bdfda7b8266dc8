#pragma once

#include "engine/async/task.h"
#include "game/economy/currencies/currency_type.h"
#include "ui/hud/flyoffs/choreography.h"
#include "ui/hud/flyoffs/flyoff_depth.h"

namespace Trel {

class ScreenBase;

class Advisor;
class FlyoffBase;

class FlyoffID : public ResourceIDT<FlyoffBase> {
public:
    static constexpr std::string_view FOLDER = "Assets/Prefabs/UI/Flyoffs/";

    using ResourceIDT::ResourceIDT;

    /// Null, with an error, for an empty name.
    static FlyoffID from_name(std::string_view flyoff_name);
};

/// A choreography above the UI that returns to its pool when done.
class FlyoffBase : public Choreography {
public:
    static void describe(Engine::TypeInfo<FlyoffBase>& type);

    /// Where it flies unless the caller names a panel.
    FlyoffDepth Depth() const { return m_depth; }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    bool on_finished() override;

    /// Puts the current theme's sprite of the currency on the icon.
    Engine::Task<> show_currency_async(CurrencyType currency_type);

private:
    void on_skip_listener();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>&) { on_skip_listener(); }

    FlyoffDepth m_depth = FlyoffDepth::Popup;
};

/// A currency's icon, which sounds as that currency does.
class FlyoffCurrency : public FlyoffBase {
public:
    static void describe(Engine::TypeInfo<FlyoffCurrency>& type);

    Trel::CurrencyType CurrencyType() const { return m_currency_type; }
    Engine::Task<> change_currency_type_async(Trel::CurrencyType currency_type);

private:
    Trel::CurrencyType m_currency_type;
};

/// Goes straight up or down from its start, by the steps of its template. One that would run into a text that is still
/// rising, from the same place or near it, sets out beside it instead: a step of its own size in one of `m_apart`'s
/// directions, or two, on the screen, so that texts that rise at once stand apart for the whole of their rise.
class FlyoffVertical : public FlyoffBase {
public:
    using FlyoffBase::play;
    void play(const Options& options) override;

    /// A figure on the screen that rising texts keep clear of where they set out, while it is shown: a truck's load.
    static void keep_clear_of(const Engine::Ref<Engine::SceneObject>& figure);
    /// What every text keeps out of, while it is shown: a business's card, the tip strip. A rise that would run into
    /// one above it stops short under it, and a fall onto one below it stops short over it; one that would set out on
    /// it sets out beside it or over it, by the least move that keeps it clear, so that no rising text covers what the
    /// card or the strip says.
    static void keep_out_of(const Engine::Ref<Engine::SceneObject>& card);
    /// What no rising text may lie on, half over or half under, while it is shown, even where it comes or moves there
    /// while the text rises: a lesson's card, arrow or ring, which are drawn over the texts, or the tip strip, which a
    /// text would cover. `reach` widens it by that share of its smaller side on every side, for an arrow that bobs, and
    /// a hollow one, such as a ring, leaves what lies well inside it in sight. A text that sets out steps aside only to
    /// a place clear of it; one whose rise would run into it stops short under it (or, falling, over it); and one that
    /// lies on it all the same plays on unseen.
    static void keep_from_under(const Engine::Ref<Engine::SceneObject>& cover, float reach = 0, bool is_hollow = false);
    /// As `keep_from_under`, for the amounts that come again and again only: a message that answers a tap, such as
    /// what a locked tab says, shows where it is asked for even there. For a hint's arrow, which stands for long, and
    /// for the buttons that stand over the foot of the map. With `shows_its_own`, an amount that sets out from it or
    /// from something in it, or in another such cover, as what a counter in it gains, rises in sight all the same; one
    /// that only sets out where it stands, as from a truck that drives behind it, does not.
    static void keep_amounts_from_under(const Engine::Ref<Engine::SceneObject>& cover, float reach = 0,
                                        bool shows_its_own = false);
    static void forget(const Engine::Ref<Engine::SceneObject>& figure);
    /// Whether `rect`, in the world's units, lies on a card that texts keep out of, where that card is shown.
    static bool is_on_a_card(const Engine::Rect& rect);
    /// Whether a rising text that shows stands over `rect`, in the world's units, now.
    static bool is_under_a_rising_text(const Engine::Rect& rect);

protected:
    /// One that set out from a card that it keeps out of, such as a business's, or from something in a scrolled view,
    /// moves with that card or view while it rises, so that a scroll of the city brings no card onto it.
    void on_late_update() override;
    void on_show() override;

    /// The directions in which it may step aside, in the order tried; none keeps it where it is given.
    std::vector<Engine::Vec2> m_apart{{1, 0}, {-1, 0}};
    /// An amount that comes again and again from one place, such as a business's profit, waits where no place beside
    /// the texts still rising is clear; a message that answers a tap shows at once.
    bool m_waits_for_room = false;
    /// The present flight sets out later than it was asked for.
    bool m_has_waited = false;

private:
    /// What it shows about the point that it flies, in the world's units.
    struct Extent {
        float left = 0, right = 0, bottom = 0, top = 0;
    };

    Extent MeasuredExtent() const;
    /// Where it stands at the engine time `time`, moved by `shift`; none before its flight or after it.
    std::optional<Engine::Vec3> position_at(double time, Engine::Vec3 shift = {});
    /// Whether it and `other` would ever stand on each other from now on, were it moved by `shift`.
    bool would_meet(FlyoffVertical& other, Engine::Vec3 shift);
    /// Whether the whole of its rise, moved by `shift`, lies on the screen.
    bool stays_on_screen(Engine::Vec3 shift) const;
    /// Whether the whole of its rise, moved by `shift`, would cross one of `figures`, where that stands.
    bool crosses(const std::vector<Engine::Ref<Engine::SceneObject>>& figures, Engine::Vec3 shift) const;
    /// Whether the whole of its rise, moved by `shift`, would pass under something that covers the rising texts.
    bool crosses_covers(Engine::Vec3 shift) const;
    /// Where the whole of its rise lies, moved by `shift`; with `rise` 0 only where it sets out.
    Engine::Rect RiseRect(Engine::Vec3 shift, float rise = 1) const;
    void keep_apart();
    void keep_off_cards();
    /// Moves with the card or view that it set out from.
    void follow_scrolled();
    /// Stops short of what covers the rest of its rise, or plays on unseen where that covers it already.
    void keep_from_under_covers();
    /// Whether the present flight set out from `thing` or from something in it.
    bool is_from(const Engine::SceneObject& thing) const;
    /// Puts its setting out off until no text that rises already stands in its way; false when it never would be.
    bool wait_for_room();
    /// Shows or hides its text and icon for the present flight.
    void set_shown(bool is_shown);
    /// Where it stands now, in the world's units; none while it does not show.
    std::optional<Engine::Rect> ShownRect() const;
    /// Whether it and `other` fly in one panel, so that one would be drawn over the other.
    bool shares_panel(const FlyoffVertical& other) const;

    /// Read from the template's points at the first play, so that an end given to one play does not move the next.
    std::vector<float> m_dy;
    std::vector<Engine::Vec3> m_points;
    int m_count = 0;

    /// What the present flight was started with, so that it can be started again later.
    Options m_options_played;
    Extent m_extent;
    /// The engine time at which the present flight sets out.
    double m_flight_start = 0;
    /// The card or scrolled view that the present flight moves with, and where on the screen it stood when last seen.
    Engine::Ref<Engine::SceneObject> m_scrolled;
    Engine::Vec2 m_scrolled_at{0};
    /// What the present flight was given to set out from, where it was given a thing and not a point.
    Engine::Ref<Engine::SceneObject> m_set_out_from;

    static inline std::vector<Engine::Ref<FlyoffVertical>> s_rising;
    struct Cover {
        Engine::Ref<Engine::SceneObject> object;
        float reach = 0;
        bool is_hollow = false;
        /// It keeps only the texts that wait for room, the amounts, from under it.
        bool is_for_amounts = false;
        /// What sets out from it or from something in it is its own, which it does not keep from under it.
        bool shows_its_own = false;

        /// Whether it lies over `rect`, in the world's units, where it stands now.
        bool covers(const Engine::Rect& rect) const;
    };

    static inline std::vector<Engine::Ref<Engine::SceneObject>> s_figures, s_cards;
    static inline std::vector<Cover> s_covers;
};

class FlyoffTextUp : public FlyoffVertical {
public:
    static void describe(Engine::TypeInfo<FlyoffTextUp>& type);
};

class FlyoffTextUpCurrency : public FlyoffTextUp {
public:
    static void describe(Engine::TypeInfo<FlyoffTextUpCurrency>& type);

    Trel::CurrencyType CurrencyType() const { return m_currency_type; }
    Engine::Task<> change_currency_type_async(Trel::CurrencyType currency_type);

private:
    Trel::CurrencyType m_currency_type;
};

/// A delivery's figure on its way: a business's output to its truck, and the truck's load to the business that it
/// feeds. Its figure shows only off the businesses' cards, so that it never stands over the figure of a card's bar,
/// which it leaves or goes into, nor over the card's name.
class FlyoffTransport : public FlyoffBase {
public:
    static void describe(Engine::TypeInfo<FlyoffTransport>& type);

protected:
    void on_late_update() override;
};

class FlyoffAdvisorCard : public FlyoffBase {
public:
    static void describe(Engine::TypeInfo<FlyoffAdvisorCard>& type);

    const Trel::Advisor* Advisor() const { return m_advisor; }
    Engine::Task<> populate_async(const Trel::Advisor* advisor);

private:
    Engine::Ref<WidgetIcon> m_icon_background, m_icon_portrait, m_icon_rarity_frame;
    const Trel::Advisor* m_advisor = nullptr;
};

}  // namespace Trel
