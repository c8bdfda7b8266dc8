/*
 * Declares a sale popup that is also the view behind an offerwall redirect. Its static side, made
 * of the pack list, the cooldown and the sale's end, works without an instance, so other code can
 * consult it before showing anything. The instance adds the one product picked during the show,
 * which the redirect's overrides then report.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/time/date_time.h"
#include "game/economy/cooldowns/cooldown.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/views/incentivized_redirect.h"

namespace Trel {

class ProductOfferwall;

/// Announces the offerwall's sale, counts down to its end, and opens the wall.
class PopupOfferwall : public PopupBase, public IIncentivizedRedirect {
public:
    // The hour is on a 12-hour clock with AM or PM and there are no minutes, so a sale ends on a
    // full hour.
    static constexpr std::string_view DATE_FORMAT = "M/d/yyyy htt";
    static constexpr std::string_view SAVE_KEY_COOLDOWN = "PopupOfferwall::Cooldown";

    static void describe(Engine::TypeInfo<PopupOfferwall>& type);

    static Trel::Cooldown& Cooldown();
    /// The minimum date when the setting does not parse.
    static Engine::DateTime DateSaleEnd();
    /// From the device's date to the end of the sale; never below 0.
    static double SecondsRemaining();
    // The type carries its namespace because the method `ProductOfferwall()` hides the plain name
    // inside this class.
    static void enqueue_packs(const std::vector<std::shared_ptr<Trel::ProductOfferwall>>& products);
    // This is the live list, not a copy: a later `enqueue_packs` shows through it and can
    // invalidate iterators into it.
    static const std::vector<std::shared_ptr<Trel::ProductOfferwall>>& ProductOfferwalls() {
        return s_product_offerwalls;
    }

    Source UISource() const override { return Source::PopupOfferwall; }
    // Null until a show has found a pack.
    const std::shared_ptr<Trel::ProductOfferwall>& ProductOfferwall() const { return m_product_offerwall; }

    void refresh() override;
    void on_offerwall_click();

    std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const override;
    std::string get_ui_location(IncentType incent_type, const Engine::Arg& data) const override;
    std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const override;
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

protected:
    void on_show_start() override;
    double get_timer_seconds(const Label& label) override;

private:
    static inline std::vector<std::shared_ptr<Trel::ProductOfferwall>> s_product_offerwalls;

    Label m_label_timer;
    std::shared_ptr<Trel::ProductOfferwall> m_product_offerwall;
};

}  // namespace Trel
