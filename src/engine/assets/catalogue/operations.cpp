/*
 * Bundles several handles into one operation that counts down as its members end and picks its
 * outcome at zero. The members are acquired at the start and released by destroy, either with the
 * group itself or, if so asked, at its failure.
 */
#include "engine/assets/catalogue/operations.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

class GroupOperation : public Operation<std::vector<AsyncHandle<>>> {
public:
    GroupOperation(std::vector<AsyncHandle<>> members, bool releases_on_failure)
        : m_members(std::move(members)), m_releases_on_failure(releases_on_failure) {}

private:
    std::string DebugName() const override { return "GroupOperation"; }
    std::vector<AsyncHandle<>> Dependencies() const override { return m_members; }

    void execute() override {
        // One more than there are members, so that the group cannot end inside the loop.
        m_awaited = m_members.size() + 1;
        // All are held before the first callback is added, since a callback may run at once. With
        // two members the count starts at 3, their ends leave 1, and the call after the loop
        // accounts for the last.
        for (const auto& member : m_members) member.acquire();
        for (const auto& member : m_members) member.when_done({this, &GroupOperation::count_off});
        count_off({});
    }

    void destroy() override {
        // Emptying the list first keeps a second call, at the release after a failure, from
        // releasing the members twice.
        for (const auto& member : std::exchange(m_members, {})) member.release();
    }

    void count_off(const AsyncHandle<>&) {
        if (--m_awaited > 0) return;
        // The first in the order of the list, not in time.
        const auto failed = std::find_if(m_members.begin(), m_members.end(),
                                         [](const AsyncHandle<>& member) { return member.Failure() != nullptr; });
        if (failed == m_members.end()) return succeed(m_members);

        // A copy, as destroy empties the list that the iterator points into.
        const AsyncHandle<> culprit = *failed;
        if (m_releases_on_failure) destroy();
        fail(fmt::format("A group failed because {} did", culprit.DebugName()), culprit.Failure());
    }

    std::vector<AsyncHandle<>> m_members;
    bool m_releases_on_failure;
    size_t m_awaited = 0;
};

}  // namespace

GroupHandle Operations::group(std::vector<AsyncHandle<>> members, bool release_members_on_failure) {
    return std::make_shared<GroupOperation>(std::move(members), release_members_on_failure)->start();
}

}  // namespace Engine
