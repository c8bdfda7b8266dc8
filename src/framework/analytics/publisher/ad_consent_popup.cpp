/*
 * Keeps one consent dialog alive across scenes and stores the player's answer in the preferences:
 * 1 for granted, 0 for refused, with -1 read when there is none. On start it fills the labels from
 * the downloaded texts or the built-in ones, then runs a routine that may fetch newer texts and
 * fill the labels again. Show decides whether the window opens; OnOptIn and OnOptOut save the
 * answer and close the dialog through dismiss.
 */
#include "framework/analytics/publisher/ad_consent_popup.h"

#include "engine/async/wait.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene.h"
#include "framework/analytics/publisher/client_info.h"
#include "framework/analytics/publisher/coppa_gdpr_compliance.h"
#include "framework/analytics/publisher/velmo_support.h"

namespace Velmo {
namespace {

using Engine::Preferences;

// Counted in UTC with the fraction cut off, so a change of time zone does not shift the next
// check.
int now_seconds() {
    return static_cast<int>((Engine::Clock::UtcNow() - AdConsentPopup::epochStart).TotalSeconds());
}

// Upper case because choose compares languages exactly: an enum name French has to become FRENCH
// to match.
std::string system_language() {
    std::string name = Engine::enum_name(Engine::Device::SystemLanguage());
    for (char& character : name) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return name;
}

// A value that is not text gives an empty string, so a language with a missing piece can still be
// shown.
std::string member(const Engine::Value& object, std::string_view key) {
    const std::string* text = object[key].as_text();
    return text ? *text : std::string();
}

void show(const Engine::Ref<Engine::KitLabel>& label, const std::string& text) {
    if (label) label->set_text(text);
}

}  // namespace

std::optional<ConsentText> ConsentText::parse(std::string_view json) {
    const auto parsed = Engine::Json::parse(json);
    if (!parsed || !parsed.value.IsMap()) return std::nullopt;
    const auto texts = parsed.value["texts"].as_list();
    if (!texts || texts->empty()) return std::nullopt;
    ConsentText result;
    result.lastUpdated = parsed.value["lastUpdated"].to_string();
    for (const auto& entry : *texts) {
        // One entry that is no object rejects the whole document, and fill_texts then treats it as
        // unreadable instead of showing part of it.
        if (!entry.IsMap()) return std::nullopt;
        result.texts.push_back({member(entry, "language"), member(entry, "header"), member(entry, "body"),
                                member(entry, "learnMoreText"), member(entry, "learnMoreLink"),
                                member(entry, "confirmText"), member(entry, "optInText"), member(entry, "optOutText"),
                                member(entry, "optOutDetails")});
    }
    return result;
}

// With the languages DEFAULT, GERMAN, DEFAULT and a device on FRENCH, chosen ends at 2 and the
// third entry is returned. The result refers into texts, so it must be copied before the
// ConsentText goes away. An empty list makes at throw, which parse rules out by refusing such a
// list.
const Localization& ConsentText::choose(std::string_view language) const {
    std::size_t chosen = 0;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index].language == language) return texts[index];
        if (texts[index].language == "DEFAULT") chosen = index;
    }
    return texts.at(chosen);
}

void AdConsentPopup::describe(Engine::TypeInfo<AdConsentPopup>& type) {
    type.base<Engine::Component>()
        .field("window", &AdConsentPopup::window)
        .field("btnOptIn", &AdConsentPopup::btnOptIn)
        .field("btnOptOut", &AdConsentPopup::btnOptOut)
        .field("txtHeader", &AdConsentPopup::txtHeader)
        .field("txtBody", &AdConsentPopup::txtBody)
        .field("txtLearnMore", &AdConsentPopup::txtLearnMore)
        .field("txtConfirm", &AdConsentPopup::txtConfirm)
        .field("txtOptInBtn", &AdConsentPopup::txtOptInBtn)
        .field("txtOptOutBtn", &AdConsentPopup::txtOptOutBtn)
        .field("txtOptOutDetails", &AdConsentPopup::txtOptOutDetails)
        .field("baseTranslations", &AdConsentPopup::baseTranslations)
        .method("OnOptIn", &AdConsentPopup::OnOptIn)
        .method("OnOptOut", &AdConsentPopup::OnOptOut)
        .method("OnLearnMore", &AdConsentPopup::OnLearnMore);
}

std::string AdConsentPopup::updatedDataPath() {
    return (Engine::Folders::Data() / UPDATED_TEXTS_FILE_NAME).string();
}

bool AdConsentPopup::HasGrantedConsent() {
    return Preferences::get_int(adsConsentGranted, -1) == 1;
}

void AdConsentPopup::on_start() {
    // A later copy, for example from a scene loaded again, removes itself and leaves the first one
    // with its callback and texts.
    if (instance && instance.get() != this) {
        Owner().destroy();
        return;
    }
    instance = Engine::Ref<AdConsentPopup>(this);
    Owner().keep_across_scenes();
    if (btnOptIn) Engine::KitEventDelegate::add(btnOptIn->onClick, {this, &AdConsentPopup::OnOptIn});
    if (btnOptOut) Engine::KitEventDelegate::add(btnOptOut->onClick, {this, &AdConsentPopup::OnOptOut});
    // Once an answer is stored the window will not open, so neither texts nor a request are
    // needed.
    if (Preferences::get_int(adsConsentGranted, -1) != -1) return;
    // Must come before the routine, which sends the lastLocalUpdate that is set here.
    fill_texts();
    start_routine(text_update_routine());
}

void AdConsentPopup::fill_texts() {
    std::optional<ConsentText> texts;
    const std::string path = updatedDataPath();
    if (Engine::Files::exists(path)) {
        const auto file = Engine::Files::read_text(path);
        if (file) texts = ConsentText::parse(*file);
        if (!texts)
            Log::Error("Failed to parse updated localization file: " +
                       (file ? std::string("not consent texts") : file.error));
    }
    // A broken update never hides the texts that ship with the game.
    if (!texts && baseTranslations) texts = ConsentText::parse(baseTranslations->Text());
    if (!texts) return Log::Error("Error parsing consent localization");
    // A version that is no number counts as 0.
    lastLocalUpdate = static_cast<int>(Engine::parse_int(texts->lastUpdated).value_or(0));
    // The assignment copies the language into m_shown, which OnLearnMore reads long after the
    // local texts are gone.
    m_shown = texts->choose(system_language());
    show(txtHeader, m_shown->header);
    show(txtBody, m_shown->body);
    show(txtLearnMore, m_shown->learnMoreText);
    show(txtConfirm, m_shown->confirmText);
    show(txtOptInBtn, m_shown->optInText);
    show(txtOptOutBtn, m_shown->optOutText);
    show(txtOptOutDetails, m_shown->optOutDetails);
}

Engine::Routine AdConsentPopup::text_update_routine() {
    lastCheckTime = Preferences::get_int(lastCheckTimePref, 0);
    // The first run reads 0 and is therefore due. After a check at second 1000000 the next one is
    // due from second 1086400.
    if (now_seconds() < lastCheckTime + CHECK_INTERVAL_SECONDS) co_return;
    Engine::WebRequestOptions options;
    options.url = Keys::BASE_URL() + "/prod/getconsenttranslations?lastUpdate=" + std::to_string(lastLocalUpdate) +
                  "&lang=" + system_language();
    options.timeout_seconds = 60;
    options.max_reply_bytes = 1 << 20;
    const auto request = Engine::WebRequest::send(std::move(options));
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    const auto& response = request->Response();
    if (response.HasError()) {
        Log::Error("[KVRDL Consent]\nRequest error: " + response.error);
        co_return;
    }
    // Stored only after a request without error, so a failed one is tried again at the next start.
    // A reply that turns out unreadable below still counts as a check.
    Preferences::set_int(lastCheckTimePref, now_seconds());
    Preferences::flush();
    const auto reply = Engine::Json::parse(response.Text());
    if (!reply || !reply.value.IsMap()) {
        Log::Error("[KVRDL Consent]\nThe reply is no JSON object.");
        co_return;
    }
    // The status is read from inside the JSON reply; 204 ends the check and leaves the stored file
    // as it is.
    if (reply.value["statusCode"].as_int64() == 204) co_return;
    const std::string* body = reply.value["body"].as_text();
    // The body is a text that itself holds JSON. It is parsed here only as a test, so that
    // unreadable texts never replace the stored file.
    if (!body || !ConsentText::parse(*body)) {
        Log::Error("[KVRDL Consent]\nThe reply holds no consent texts.");
        co_return;
    }
    if (const auto written = Engine::Files::write_atomic(updatedDataPath(), *body); !written) {
        Log::Error("[KVRDL Consent]\nThe texts could not be stored: " + written.error);
        co_return;
    }
    // Reads the new file back, which updates the labels, the link and lastLocalUpdate together,
    // even if the window is already open.
    fill_texts();
}

// Needs a dialog whose on_start has run. Without a stored answer, a country in the GDPR table
// opens the window and the callback waits for a button; otherwise consent is stored as granted
// without asking. With a stored answer the callback runs at once and the window stays closed.
void AdConsentPopup::Show(Engine::Action<> callback) {
    if (!instance) return Log::Error("AdConsentPopup.Show: the dialog has not started.");
    instance->onPopupClosed = std::move(callback);
    if (Preferences::get_int(adsConsentGranted, -1) == -1) {
        const std::string country = ClientInfo::country.value_or("");
        if (!country.empty() && CoppaGdprCompliance::IsGdprCountry(country)) {
            if (instance->window) instance->window->set_active(true);
        } else {
            Preferences::set_int(adsConsentGranted, 1);
            Preferences::flush();
        }
        return;
    }
    if (instance->onPopupClosed) instance->onPopupClosed();
}

void AdConsentPopup::OnOptIn() {
    // The answer is saved before dismiss, so that a callback that asks HasGrantedConsent already
    // sees it.
    Preferences::set_int(adsConsentGranted, 1);
    Preferences::flush();
    dismiss();
}

void AdConsentPopup::OnOptOut() {
    Preferences::set_int(adsConsentGranted, 0);
    Preferences::flush();
    dismiss();
}

void AdConsentPopup::OnLearnMore() {
    if (m_shown && !m_shown->learnMoreLink.empty()) Engine::Device::open_url(m_shown->learnMoreLink);
}

void AdConsentPopup::dismiss() {
    // The callback runs first, as it is a member of this component, whose owner is destroyed at
    // the end.
    if (onPopupClosed) onPopupClosed();
    if (window) window->set_active(false);
    Owner().destroy();
}

}  // namespace Velmo
