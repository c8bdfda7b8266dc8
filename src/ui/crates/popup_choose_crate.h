/*
 * Declares a popup that is also the receiver of a video incentive. The popup side loads, shows and
 * claims, while the IIncentivizedRedirect side names the popup for the redirect and takes its
 * result in on_incent_complete. Both sides share the stored product and quest.
 */
#pragma once

#include <memory>

#include "ui/core/popups/popup_base.h"
#include "ui/core/views/incentivized_redirect.h"

namespace Trel {

class CrateBase;
class ProductCrate;
class Quest;
class WidgetIcon;

/// The plain crate, or the same crate with more in it for watching a video.
class PopupChooseCrate : public PopupBase, public IIncentivizedRedirect {
public:
    static constexpr std::string_view RANGE_FORMAT = "{0} - {1}";

    static void describe(Engine::TypeInfo<PopupChooseCrate>& type);

    /// The crate of a quest's crate reward, else of the product.
    static CrateBase* find_crate(const std::shared_ptr<Trel::ProductCrate>& product,
                                 const std::shared_ptr<Trel::Quest>& quest);
    /// "{0} - {1}" of the two, or the larger alone when they are equal.
    static std::string build_range(double min, double max);

    Source UISource() const override { return Source::PopupCrateInfo; }
    // The accessor has the same name as the class it returns, so the type must be written with
    // Trel:: inside this class.
    const std::shared_ptr<Trel::ProductCrate>& ProductCrate() const { return m_product_crate; }
    const std::shared_ptr<Trel::Quest>& Quest() const { return m_quest; }

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    void show(const Args& args) override;

    void on_watch_click();
    void on_claim_click();
    // Grants the reward for both choices. The status is Invalid when no video was watched.
    void finalize(IncentRewardStatus video_status);

    std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const override;
    std::string get_ui_location(IncentType, const Engine::Arg&) const override { return "Watch"; }
    std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const override;
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

protected:
    void on_show_start() override;

private:
    // The crate must not be null, as it is dereferenced without a check.
    Engine::Task<> load_currency_sprite_async(CrateBase* crate, Engine::CancellationToken token);

    Engine::Ref<WidgetIcon> m_icon_crate_00, m_icon_crate_01, m_icon_currency_advisor_00, m_icon_currency_advisor_01;
    Label m_label_reward_currency_advisor_amount_00, m_label_reward_currency_advisor_amount_01;
    Label m_label_reward_duplicates_amount_00, m_label_reward_duplicates_amount_01;
    Label m_label_reward_name_00, m_label_reward_name_01;

    // After show has accepted its args at least one of these is set, and the quest wins if both
    // are.
    std::shared_ptr<Trel::ProductCrate> m_product_crate;
    std::shared_ptr<Trel::Quest> m_quest;
};

}  // namespace Trel
