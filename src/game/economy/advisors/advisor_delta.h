#pragma once

#include <string>
#include <string_view>

namespace Trel {

class Advisor;

/// A number of cards of one advisor, on offer or granted.
class AdvisorDelta {
public:
    AdvisorDelta(Trel::Advisor* advisor, double amount, std::string_view source)
        : m_advisor(advisor), m_amount(amount), m_source(source) {}
    virtual ~AdvisorDelta() = default;

    virtual Trel::Advisor* Advisor() const { return m_advisor; }
    double Amount() const { return m_amount; }
    const std::string& Source() const { return m_source; }

private:
    Trel::Advisor* m_advisor;
    double m_amount;
    std::string m_source;
};

}  // namespace Trel
