/*
 * Holds back a load or download by a run that carries no data: it just succeeds or fails once its
 * wait is over. Two wildcard lists in the settings, matched against the key, decide whether it
 * waits for a time and how it ends.
 */
#include "engine/assets/catalogue/load_gate.h"

#include <algorithm>

#include "engine/assets/catalogue/operation.h"
#include "engine/async/polling.h"
#include "engine/async/task.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/device/settings.h"

namespace Engine {
namespace {

class LoadGate : public Operation<> {
public:
    LoadGate(std::string key, bool may_end_at_once) : m_key(std::move(key)), m_may_end_at_once(may_end_at_once) {}

private:
    std::string DebugName() const override { return m_key; }

    bool is_listed(std::string_view setting) const {
        return std::ranges::any_of(Settings::get_list(setting),
                                   [&](const std::string& pattern) { return matches_wildcard(m_key, pattern); });
    }

    void execute() override {
        // Read before the wait begins, so a change of the setting during a delay has no effect on
        // this run.
        m_must_fail = is_listed("content.fail");
        const Action<> open(this, &LoadGate::open);
        if (is_listed("content.delay")) {
            // Not pending work: headless time has to go on for the delay to pass.
            delay(Wait::real_seconds(parse_float(Settings::get("content.delay_seconds")).value_or(0))).when_done(open);
        } else if (m_may_end_at_once && !m_must_fail) {
            // Only a gate that will succeed ends here, inside the call that starts it; a failing
            // one waits for the next frame below.
            open();
        } else {
            call_next_frame(open);
        }
    }

    void open() { m_must_fail ? fail("The setting content.fail lists " + m_key) : succeed(); }

    std::string m_key;
    bool m_may_end_at_once;
    bool m_must_fail = false;
};

}  // namespace

AsyncHandle<> start_load_gate(std::string key, bool may_end_at_once) {
    return std::make_shared<LoadGate>(std::move(key), may_end_at_once)->start();
}

}  // namespace Engine
