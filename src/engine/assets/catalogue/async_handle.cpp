#include "engine/assets/catalogue/async_handle.h"

#include <algorithm>

#include "engine/assets/catalogue/operation.h"
#include "engine/assets/catalogue/operation_run.h"
#include "engine/core/console.h"

namespace Engine {

float DownloadStatus::Percent() const {
    if (total_bytes <= 0) return is_done ? 1 : 0;
    // Whoever waits for a full bar must not go on before the last check has passed.
    constexpr float ALMOST_DONE = 0.99f;
    const float share = static_cast<float>(downloaded_bytes) / static_cast<float>(total_bytes);
    return std::min(share, is_done ? 1 : ALMOST_DONE);
}

bool AsyncHandle<>::IsValid() const {
    return m_run && m_run->operation;
}

bool AsyncHandle<>::IsDone() const {
    return !m_run || m_run->status != OperationStatus::None;
}

OperationStatus AsyncHandle<>::Status() const {
    return m_run ? m_run->status : OperationStatus::None;
}

std::exception_ptr AsyncHandle<>::Failure() const {
    return m_run ? m_run->failure : nullptr;
}

std::string AsyncHandle<>::DebugName() const {
    return m_run ? m_run->debug_name : "InvalidHandle";
}

const std::any& AsyncHandle<>::AnyResult() const {
    static const std::any s_none;
    return m_run ? m_run->result : s_none;
}

DownloadStatus AsyncHandle<>::DownloadStatus() const {
    if (!IsValid()) return {.is_done = true};

    Engine::DownloadStatus total = m_run->operation->OwnDownloadStatus();
    auto parts = m_run->operation->Dependencies();
    parts.push_back(m_run->dependency);
    for (const AsyncHandle& part : parts) {
        const Engine::DownloadStatus status = part.DownloadStatus();
        total.downloaded_bytes += status.downloaded_bytes;
        total.total_bytes += status.total_bytes;
    }
    total.is_done = IsDone();
    return total;
}

void AsyncHandle<>::when_done(Action<AsyncHandle> callback) const {
    if (IsDone()) {
        // A copy, for the callback may overwrite this handle.
        run_guarded([&, handle = *this] { callback(handle); });
    } else {
        m_run->callbacks.push_back(std::move(callback));
    }
}

void AsyncHandle<>::await_suspend(std::coroutine_handle<> waiter) const {
    when_done([waiter](const AsyncHandle&) { waiter.resume(); });
}

void AsyncHandle<>::acquire() const {
    if (IsValid()) ++m_run->holds;
}

void AsyncHandle<>::release() const {
    if (!IsValid() || m_run->holds == 0) return;
    --m_run->holds;
    OperationBase::free_if_unheld(m_run);
}

}  // namespace Engine
