/*
 * Turns requests for texts, notices, deliveries and advisor cards into calls of show_flyoff or
 * show_flyoff_async, choosing the template, the path's ends and the token. The plain shows run a
 * task and read its result through `now`, so they give a length only if the task finished without
 * having to wait. Notices share static state, a current flyoff, its text and a running count,
 * which must change together so that one notice at a time is left rising. A delivery carries a
 * callback that has to run once whether or not anything flew.
 */
#include "engine/kit/localization.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

using namespace Engine;

FlyoffManager::Seconds FlyoffManager::show_text_up_flyoff_async(Options options, FlyoffDepth depth,
                                                                Token cancel_token) {
    co_return (co_await show_flyoff_async(Data()->m_flyoff_text_up_id, options, depth, cancel_token)).duration;
}

float FlyoffManager::show_text_up_flyoff(const Options& options, FlyoffDepth depth) {
    return show_flyoff(Data()->m_flyoff_text_up_id, options, depth);
}

// The flyoff has to exist before its currency can be set, so the show is awaited first. The icon
// change is not awaited: the length is answered without waiting for the picture.
FlyoffManager::Seconds FlyoffManager::show_with_currency_async(FlyoffID flyoff_id, Options options,
                                                               CurrencyType currency_type, Token token) {
    const Shown shown = co_await show_flyoff_async(flyoff_id, options, FlyoffDepth::Invalid, token);
    if (const auto text = shown.flyoff.as<FlyoffTextUpCurrency>()) text->change_currency_type_async(currency_type);
    co_return shown.duration;
}

FlyoffManager::Seconds FlyoffManager::show_text_up_flyoff_currency_async(Options options, CurrencyType currency_type,
                                                                         Token cancel_token) {
    return show_with_currency_async(Data()->m_flyoff_text_up_currency_id, std::move(options), currency_type,
                                    cancel_token);
}

float FlyoffManager::show_text_up_flyoff_currency(const Options& options, CurrencyType currency_type) {
    // With the manager's destroy token in place of an empty one, a text whose template is still
    // loading is not dropped by `skip_all`.
    return now(show_text_up_flyoff_currency_async(options, currency_type, Data()->CancellationSourceDestroy().token()));
}

float FlyoffManager::show_text_flyoff(std::string text, Vec3 start, Node end, float delay) {
    // An empty text answers 0, nothing to wait for, which callers can tell from the -1 of a
    // template still loading.
    if (text.empty()) return 0;
    return show_flyoff(FlyoffText(),
                       {.BezierOptions = {.Start = start, .End = end}, .Text = std::move(text), .ShowDelay = delay});
}

float FlyoffManager::show_error_flyoff(std::string message, FlyoffDepth depth) {
    return show_flyoff(Data()->m_flyoff_text_up_error_id, {.Text = std::move(message)}, depth);
}

float FlyoffManager::show_error_flyoff(std::string message, Place start, FlyoffDepth depth) {
    return show_flyoff(Data()->m_flyoff_text_up_error_id,
                       {.BezierOptions = {.Start = std::move(start)}, .Text = std::move(message)}, depth);
}

float FlyoffManager::show_notice_flyoff(std::string message, Place start) {
    // The comparison needs the text of the previous notice, so it must come before `s_notice_text`
    // is overwritten below.
    if (s_notice && s_notice->IsPlaying() && s_notice->PlayedText() == s_notice_text) s_notice->skip();
    s_notice = nullptr;
    s_notice_text = message;
    // The number marks this request as the newest. If two taps come while the template loads, they
    // get 1 and 2; when the first resumes it finds 1 against 2 and skips its own flyoff, and the
    // second is kept in `s_notice`.
    return now(show_notice_async(++s_notice_count, std::move(message), std::move(start)));
}

FlyoffManager::Seconds FlyoffManager::show_notice_async(int count, std::string message, Place start) {
    const FlyoffID& id = Data()->m_flyoff_text_up_notice_id.IsNull() ? Data()->m_flyoff_text_up_error_id
                                                                     : Data()->m_flyoff_text_up_notice_id;
    const Shown shown =
        co_await show_flyoff_async(id, {.BezierOptions = {.Start = std::move(start)}, .Text = std::move(message)},
                                   FlyoffDepth::Popup, Data()->CancellationSourceDestroy().token());
    // One asked for while it loaded takes its place at once.
    if (count != s_notice_count) {
        if (shown.flyoff) shown.flyoff->skip();
    } else {
        s_notice = shown.flyoff;
    }
    co_return shown.duration;
}

float FlyoffManager::show_flyoff_no_internet() {
    return show_error_flyoff(Localization::Get("PHRASE_NO_INTERNET_CONNECTION"));
}

float FlyoffManager::show_flyoff_video_not_ready() {
    return show_error_flyoff(Localization::Get("PHRASE_VIDEO_NOT_READY"));
}

float FlyoffManager::show_flyoff_text_up_currency_advisor(const Options& options) {
    return show_flyoff(Data()->m_flyoff_currency_advisor, options);
}

float FlyoffManager::show_flyoff_text_up_decrease(const Options& options) {
    return show_flyoff(Data()->m_flyoff_text_up_decrease, options);
}

float FlyoffManager::show_flyoff_text_up_increase(const Options& options) {
    return show_flyoff(Data()->m_flyoff_text_up_increase, options);
}

float FlyoffManager::show_flyoff_unlocked(const Options& options) {
    return show_flyoff(Data()->m_flyoff_unlocked, options);
}

float FlyoffManager::show_business_lineage_flyoffs(const Options& options, bool is_crit) {
    return show_flyoff(
        is_crit ? Data()->m_flyoff_business_lineage_profits_crit : Data()->m_flyoff_business_lineage_profits, options);
}

float FlyoffManager::show_business_flyoffs(const Options& options, CurrencyType currency_type, bool is_crit) {
    const FlyoffID& id = is_crit ? Data()->m_flyoff_business_profits_crit : Data()->m_flyoff_business_profits;
    return now(show_with_currency_async(id, options, currency_type, {}));
}

bool FlyoffManager::show_flyoff_to_transport(Node transport, Place start, std::string text,
                                             Engine::Action<> on_landed) {
    // The callback runs here too, so a caller that waits for the landing is not left hanging.
    if (!transport || !Data() || Data()->m_flyoff_transport_00.IsNull()) {
        if (on_landed) on_landed();
        return false;
    }
    Options options;
    options.BezierOptions.Start = std::move(start);
    options.BezierOptions.End = std::move(transport);
    options.BezierOptions.IsEndMoving = true;
    options.Text = std::move(text);
    transport_flight_async(std::move(options), std::move(on_landed));
    return true;
}

// A skip does not drop it: the truck waits for it to land.
Task<> FlyoffManager::transport_flight_async(Options options, Engine::Action<> on_landed) {
    // Shared between this coroutine and the path's event, which may fire after the coroutine has
    // ended. Whichever comes first sets it, so `on_landed` runs at most once.
    const auto has_landed = std::make_shared<bool>(false);
    options.BezierOptions.OnFinishedEvent.subscribe([has_landed, on_landed] {
        if (std::exchange(*has_landed, true)) return;
        if (on_landed) on_landed();
    });
    // A token of its own, as an empty one would tie the delivery to the next `skip_all`.
    const Shown shown = co_await show_flyoff_async(Data()->m_flyoff_transport_00, std::move(options),
                                                   FlyoffDepth::Invalid, Engine::CancellationSource().token());
    // Without a flyoff no path will finish, so the landing is reported here. When there is one,
    // the flag is left untouched for the event.
    if (!shown.flyoff && !std::exchange(*has_landed, true) && on_landed) on_landed();
}

FlyoffManager::Seconds FlyoffManager::show_flyoffs_async(const Advisor* advisor, int count, float delay, Place end,
                                                         Place start, Token cancel_token) {
    if (!advisor) co_return 0;
    // Resolved once before the loop, so one skip drops what remains of the whole row.
    cancel_token = or_default(cancel_token);
    const FlyoffID id = Data()->m_flyoff_advisor_id;
    Options options{.BezierOptions = {.Start = start, .End = end}};
    for (int index = 0; index < count; ++index) {
        // With a delay of 0.5 the cards set out at 0.5, 0.575 and 0.65 seconds.
        options.ShowDelay = delay + SPAWN_DELAY * static_cast<float>(index);
        const Shown shown = co_await show_flyoff_async(id, options, FlyoffDepth::Invalid, cancel_token);
        if (const auto card = shown.flyoff.as<FlyoffAdvisorCard>()) card->populate_async(advisor);
    }
    // The length of the row alone: `delay` is not part of it, and -1 is passed on if the duration
    // is not known.
    co_return get_flyoff_duration(id, count);
}

}  // namespace Trel
