#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/async/routine.h"
#include "engine/core/data/value.h"
#include "engine/core/delegate.h"
#include "engine/core/time/date_time.h"
#include "engine/scene/component.h"

namespace Engine {
class KitLabel;
class KitButton;
class SceneObject;
}  // namespace Engine

namespace Velmo {

/// One language of the consent texts.
struct Localization {
    std::string language;
    std::string header;
    std::string body;
    std::string learnMoreText;
    std::string learnMoreLink;
    std::string confirmText;
    std::string optInText;
    std::string optOutText;
    std::string optOutDetails;
};

/// The consent texts: a version and the languages.
struct ConsentText {
    std::string lastUpdated;
    std::vector<Localization> texts;

    /// Nothing unless the text is such an object with at least one language.
    static std::optional<ConsentText> parse(std::string_view json);
    /// The device's language, else the last "DEFAULT", else the first.
    const Localization& choose(std::string_view system_language) const;
};

/// Asks the player for consent to personalised ads, in texts that it refreshes at most once a day from the
/// publisher's server.
class AdConsentPopup : public Engine::Component {
public:
    static constexpr std::string_view adsConsentGranted = "ADS_CONSENT_GRANTED";
    static constexpr std::string_view lastCheckTimePref = "ADS_CONSENT_LAST_UPDATE_CHECK";
    static constexpr std::string_view UPDATED_TEXTS_FILE_NAME = "AdConsentTranslations.json";
    static constexpr int CHECK_INTERVAL_SECONDS = 86400;
    static inline const Engine::DateTime epochStart = Engine::DateTime::UNIX_EPOCH;

    static void describe(Engine::TypeInfo<AdConsentPopup>& type);

    static inline Engine::Ref<AdConsentPopup> instance;

    static void Show(Engine::Action<> onPopupClosed);
    static bool HasGrantedConsent();
    /// The file of the updated texts in the data folder.
    static std::string updatedDataPath();

    void OnOptIn();
    void OnOptOut();
    void OnLearnMore();

    int LastLocalUpdate() const { return lastLocalUpdate; }
    const std::optional<Localization>& ShownTexts() const { return m_shown; }

protected:
    void on_start() override;

private:
    void fill_texts();
    void dismiss();
    Engine::Routine text_update_routine();

    Engine::Ref<Engine::SceneObject> window;
    Engine::Ref<Engine::KitButton> btnOptIn;
    Engine::Ref<Engine::KitButton> btnOptOut;
    Engine::Ref<Engine::KitLabel> txtHeader;
    Engine::Ref<Engine::KitLabel> txtBody;
    Engine::Ref<Engine::KitLabel> txtLearnMore;
    Engine::Ref<Engine::KitLabel> txtConfirm;
    Engine::Ref<Engine::KitLabel> txtOptInBtn;
    Engine::Ref<Engine::KitLabel> txtOptOutBtn;
    Engine::Ref<Engine::KitLabel> txtOptOutDetails;
    Engine::Ref<Engine::TextAsset> baseTranslations;
    Engine::Action<> onPopupClosed;
    int lastLocalUpdate = 0;
    int lastCheckTime = 0;
    std::optional<Localization> m_shown;
};

}  // namespace Velmo
