#pragma once

#include "game/economy/advisors/advisor_delta.h"
#include "game/economy/businesses/business_slot.h"

namespace Trel {

/// Cards of whichever advisor runs a slot; of nobody while the slot is locked.
class BusinessAdvisorDelta : public AdvisorDelta {
public:
    BusinessAdvisorDelta(Trel::BusinessSlot& slot, double amount, std::string_view source)
        : AdvisorDelta(nullptr, amount, source), m_business_slot(&slot) {}

    Trel::BusinessSlot& BusinessSlot() const { return *m_business_slot; }
    Trel::Advisor* Advisor() const override {
        return m_business_slot->IsLocked() ? nullptr : m_business_slot->BusinessAdvisor();
    }

private:
    Trel::BusinessSlot* m_business_slot;
};

}  // namespace Trel
