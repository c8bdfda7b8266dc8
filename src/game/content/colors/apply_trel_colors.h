#pragma once

#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/economy/currencies/currency_type.h"

namespace Engine {
class KitLabel;
}

namespace Trel {

/// A widget that shows a currency and takes its colours.
class IApplyTrelColor {
public:
    virtual ~IApplyTrelColor() = default;

    virtual Trel::CurrencyType CurrencyType() const = 0;
    virtual void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) = 0;

    Engine::Event<IApplyTrelColor*> on_currency_type_changed_event;
};

/// A widget made of several of those.
class IApplyTrelColorList {
public:
    virtual ~IApplyTrelColorList() = default;

    virtual std::vector<IApplyTrelColor*> ApplyTrelColors() = 0;
};

/// Paints labels in the colours of a fixed currency, or of the one that its object's widget shows.
class ApplyTrelColors : public Ostrik::ValidationBehavior {
public:
    static void describe(Engine::TypeInfo<ApplyTrelColors>& type);

    bool IsAutomaticMode() const { return m_currency_type.empty(); }
    void setup();
    void apply_colors(IApplyTrelColor& component);

protected:
    void on_create() override;
    void on_enable() override;

private:
    void follow(IApplyTrelColor& component);
    void paint_labels(CurrencyType currency);
    void on_currency_type_changed_listener(IApplyTrelColor* component) { apply_colors(*component); }

    std::string m_currency_type;
    bool m_is_card = false;
    std::vector<Engine::Ref<Engine::KitLabel>> m_labels;
    bool m_is_setup = false;
};

}  // namespace Trel
