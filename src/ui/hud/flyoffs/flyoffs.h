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

/// Goes straight up or down from its start, by the steps of its template.
class FlyoffVertical : public FlyoffBase {
public:
    using FlyoffBase::play;
    void play(const Options& options) override;

private:
    /// Read from the template's points at the first play, so that an end given to one play does not move the next.
    std::vector<float> m_dy;
    std::vector<Engine::Vec3> m_points;
    int m_count = 0;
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

/// A business's output on its way to the truck.
class FlyoffTransport : public FlyoffBase {
public:
    static void describe(Engine::TypeInfo<FlyoffTransport>& type);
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
